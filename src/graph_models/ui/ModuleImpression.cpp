// The system's default printer over Qt's print support, built alone as the printing module: the
// graph editor loads it at its first print, so that no window waits for that library.
#include <QPrinter>
#include <QPrinterInfo>

namespace modeles_graphiques_ui {

// A printer the caller owns, at the printer's full resolution; null when the system has none.
extern "C" __attribute__((visibility("default"))) QPagedPaintDevice* quiltar_impression() {
    const QPrinterInfo defaut = QPrinterInfo::defaultPrinter();
    if (defaut.isNull()) return nullptr;
    return new QPrinter(defaut, QPrinter::HighResolution);
}

} // namespace modeles_graphiques_ui
