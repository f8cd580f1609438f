/*
 * Checks the preview widget itself, driven through the same preset functions that the program
 * applies to any ApercuPreset. The first test reads the hidden flags and palettes without showing
 * the widget; the second shows it and reads pixels, which also proves the stacking and the
 * position of the lines.
 */
#include "table_models/ui/ApercuPresetTableau.h"

#include "foundation/Fondation.h"
#include "table_models/PresetsTableau.h"

#include <QFrame>
#include <QTextEdit>
#include <QtTest>

// The preview of a row type's preset pair in the table defaults.
class ApercuPresetTableauTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots as tests in the order of their declaration. Each one builds
    // its own preview, so no state passes between them.
    void ApercuDessineLaPaire();
    void ApercuMontreLesLignesSurLesCellules();
};

void ApercuPresetTableauTest::ApercuDessineLaPaire() {
    modeles_tableaux_ui::ApercuPresetTableau apercu;
    fondation::OptionsEditeurSvg options;
    // The first cell's right side, 2, beats the others' left side, 1, so both middle lines show,
    // while a top side of 1 shows the inner line alone.
    options.PresetsTableau[0] = {QStringLiteral("1;1;1;2;8"), QStringLiteral("1;1;1;1;3")};
    modeles_tableaux::AppliquerPresetTableau(options, 0, apercu);
    // isHidden() is used because the window is never shown here: isVisible() would be false for
    // every line, whatever the preset.
    QVERIFY(!apercu.Ligne(modeles_tableaux::ApercuPreset::Trait::LineM)->isHidden());
    QVERIFY(!apercu.Ligne(modeles_tableaux::ApercuPreset::Trait::LineM2)->isHidden());
    QVERIFY(!apercu.Ligne(modeles_tableaux::ApercuPreset::Trait::LineH)->isHidden());
    QVERIFY(apercu.Ligne(modeles_tableaux::ApercuPreset::Trait::LineH2)->isHidden());
    QCOMPARE(apercu.TexteCellule(modeles_tableaux::ApercuPreset::Cellule::rtbCell1)
                 ->palette()
                 .color(QPalette::Base),
             QColor(255, 255, 255));
    QCOMPARE(apercu.TexteCellule(modeles_tableaux::ApercuPreset::Cellule::rtbCellS)
                 ->palette()
                 .color(QPalette::Base),
             QColor(128, 255, 255));

    // Applied to the same widget, so lines and colours of the first pair must be undone. Both
    // sides of the shared edge are 0, and the middle lines shown before have to disappear.
    options.PresetsTableau[1] = {QStringLiteral("0;2;1;0;13"), QStringLiteral("2;0;0;1;16")};
    modeles_tableaux::AppliquerPresetTableau(options, 1, apercu);
    const struct {
        QFrame* ligne;
        bool visible;
    } attendus[] = {
        {apercu.Ligne(modeles_tableaux::ApercuPreset::Trait::LineH), false},
        {apercu.Ligne(modeles_tableaux::ApercuPreset::Trait::LineH2), false},
        {apercu.Ligne(modeles_tableaux::ApercuPreset::Trait::LineB), true},
        {apercu.Ligne(modeles_tableaux::ApercuPreset::Trait::LineB2), true},
        {apercu.Ligne(modeles_tableaux::ApercuPreset::Trait::LineG), true},
        {apercu.Ligne(modeles_tableaux::ApercuPreset::Trait::LineG2), false},
        {apercu.Ligne(modeles_tableaux::ApercuPreset::Trait::LineM), false},
        {apercu.Ligne(modeles_tableaux::ApercuPreset::Trait::LineM2), false},
        {apercu.Ligne(modeles_tableaux::ApercuPreset::Trait::Line2H), true},
        {apercu.Ligne(modeles_tableaux::ApercuPreset::Trait::Line2H2), true},
        {apercu.Ligne(modeles_tableaux::ApercuPreset::Trait::Line2B), false},
        {apercu.Ligne(modeles_tableaux::ApercuPreset::Trait::Line2B2), false},
        {apercu.Ligne(modeles_tableaux::ApercuPreset::Trait::Line2D), true},
        {apercu.Ligne(modeles_tableaux::ApercuPreset::Trait::Line2D2), false},
    };
    // The two flags are opposites, so a line is right when they differ. The object name tells
    // which line failed.
    for (const auto& a : attendus)
        QVERIFY2(a.ligne->isHidden() != a.visible, qPrintable(a.ligne->objectName()));
    QCOMPARE(apercu.TexteCellule(modeles_tableaux::ApercuPreset::Cellule::rtbCell1)
                 ->palette()
                 .color(QPalette::Base),
             QColor(128, 0, 0));
    QCOMPARE(apercu.TexteCellule(modeles_tableaux::ApercuPreset::Cellule::rtbCellS)
                 ->palette()
                 .color(QPalette::Base),
             QColor(207, 207, 207));
    QVERIFY(apercu.TexteCellule(modeles_tableaux::ApercuPreset::Cellule::rtbCell1)->isReadOnly() &&
            apercu.TexteCellule(modeles_tableaux::ApercuPreset::Cellule::rtbCellS)->isReadOnly());
}

void ApercuPresetTableauTest::ApercuMontreLesLignesSurLesCellules() {
    modeles_tableaux_ui::ApercuPresetTableau apercu;
    QString premier = QStringLiteral("1;1;1;2;7");
    QString autres = QStringLiteral("1;1;1;1;3");
    modeles_tableaux::PresetTableauDefaut(premier, autres, apercu);
    apercu.show();
    // Pixels and positions are only worth reading once the window is on screen and its layout is
    // done.
    QVERIFY(QTest::qWaitForWindowExposed(&apercu));
    // Pixels of the drawn preview: the middle lines in black over the cells, the cells' own
    // backgrounds away from the lines.
    const QImage image = apercu.grab().toImage();
    // Halfway down the first cell, this row of pixels crosses the middle lines well away from the
    // top and bottom ones.
    const int y =
        apercu.TexteCellule(modeles_tableaux::ApercuPreset::Cellule::rtbCell1)->geometry().center().y();
    QCOMPARE(QColor(image.pixel(apercu.Ligne(modeles_tableaux::ApercuPreset::Trait::LineM)->x(), y)),
             QColor(Qt::black));
    QCOMPARE(QColor(image.pixel(apercu.Ligne(modeles_tableaux::ApercuPreset::Trait::LineM2)->x(), y)),
             QColor(Qt::black));
    // geometry() is relative to the parent and pixel() to the image, so these lookups count on the
    // cells lying directly in the preview and on an unscaled image. Index 7 gives the light yellow
    // here and index 3 the light cyan below.
    QCOMPARE(
        QColor(image.pixel(
            apercu.TexteCellule(modeles_tableaux::ApercuPreset::Cellule::rtbCell1)->geometry().center())),
        QColor(255, 255, 128));
    QCOMPARE(
        QColor(image.pixel(
            apercu.TexteCellule(modeles_tableaux::ApercuPreset::Cellule::rtbCellS)->geometry().center())),
        QColor(128, 255, 255));
    // The middle line sits on the shared edge; the right line of the other cells on their edge.
    QCOMPARE(apercu.Ligne(modeles_tableaux::ApercuPreset::Trait::LineM)->x(),
             apercu.TexteCellule(modeles_tableaux::ApercuPreset::Cellule::rtbCellS)->x());
    // QRect::right() is the last column inside the rectangle, so equal values mean that the line
    // covers the cell's final column of pixels.
    QCOMPARE(apercu.Ligne(modeles_tableaux::ApercuPreset::Trait::Line2D)->geometry().right(),
             apercu.TexteCellule(modeles_tableaux::ApercuPreset::Cellule::rtbCellS)->geometry().right());

    // With 0 on both sides of the shared edge the middle lines are hidden. The pixel that was
    // black now shows the other cells' background, because that line starts at the same x as their
    // cell.
    premier = QStringLiteral("1;1;1;0;7");
    autres = QStringLiteral("1;1;0;1;3");
    modeles_tableaux::PresetTableauDefaut(premier, autres, apercu);
    const QImage sans = apercu.grab().toImage();
    QCOMPARE(QColor(sans.pixel(apercu.Ligne(modeles_tableaux::ApercuPreset::Trait::LineM)->x(), y)),
             QColor(128, 255, 255));
}

// Creates the QApplication that widgets need before running the slots. The .moc file is included
// below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(ApercuPresetTableauTest)
#include "ApercuPresetTableauTest.moc"
