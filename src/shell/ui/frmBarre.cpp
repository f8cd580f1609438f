// The tool bar.
