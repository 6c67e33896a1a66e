// SPDX-License-Identifier: GPL-3.0-or-later
// The stored layout of the window after start-up: place, size, caption, font, colour, stacking
// and tab order of every control.

#include "fenster_hilfe.h"

#include <QAbstractButton>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <set>

using minurix::testhilfe::Spiel;

namespace {

// One row of the expected layout. The name is both the control's objectName and the data tag of
// its test row, eltern is the objectName of the direct parent, x, y, w and h are the geometry
// relative to that parent, and nimmtFokus means the focus policy is anything other than NoFocus.
struct Kontrolle {
    const char* name;
    const char* eltern;
    int x, y, w, h;
    const char* beschriftung; // UTF-8, after start-up: versionL is replaced then
    bool nimmtFokus;
};

// Coordinates are relative to the parent panel. For example, aL at 16,32 lies inside ZahlenP,
// which itself sits at 24,288 in the window. Each name here must exist in the window, or Kontrolle
// aborts the test program.
const Kontrolle kontrollen[] = {
    {"TitelL", "minurF", 216, 8, 337, 57, "Minurix", false},
    {"UTitelL", "minurF", 224, 80, 329, 25, "Wer kann mit negativen Zahlen rechnen???", false},
    {"freewareL", "minurF", 576, 32, 153, 17, "freeware", false},
    {"BelvornL", "minurF", 24, 32, 169, 17, "Belvorn", false},
    {"versionL", "minurF", 24, 56, 169, 24, "v. 1.4 - xi / mmii", false},
    {"wwwL", "minurF", 576, 56, 161, 17, "", false},
    {"ZahlenP", "minurF", 24, 288, 377, 65, "", false},
    {"aL", "ZahlenP", 16, 32, 73, 17, "a", false},
    {"bL", "ZahlenP", 104, 32, 73, 17, "b", false},
    {"cL", "ZahlenP", 192, 32, 73, 17, "c", false},
    {"dL", "ZahlenP", 280, 32, 73, 17, "d", false},
    {"ZTitelL", "ZahlenP", 152, 8, 73, 17, "Zahlen", false},
    {"SchaltP", "minurF", 576, 128, 153, 353, "", false},
    {"versuchL", "SchaltP", 8, 88, 137, 25, "x. Versuch", false},
    {"AufgabeB", "SchaltP", 8, 8, 137, 73, "neue Aufgabe", true},
    {"EndeB", "SchaltP", 8, 248, 137, 97, "Ende", true},
    {"CheckB", "SchaltP", 8, 120, 137, 73, "Pr\u00fcfen", true},
    {"DokuB", "SchaltP", 8, 208, 137, 33, "Erkl\u00e4rung", true},
    {"opP", "minurF", 24, 360, 377, 73, "", false},
    {"rz1L", "opP", 80, 48, 17, 17, "", false},
    {"rz3L", "opP", 296, 48, 17, 17, "", false},
    {"RZ0", "opP", 104, 8, 193, 25, "Rechenoperationen", false},
    {"rz2L", "opP", 184, 48, 17, 17, "", false},
    {"BaumP", "minurF", 24, 128, 377, 153, "", false},
    {"BaumL", "BaumP", 24, 8, 329, 17, "Termbaum", false},
    {"BaumPB", "BaumP", 8, 24, 361, 121, "", false},
    {"termP", "minurF", 24, 440, 545, 41, "", false},
    {"TermL", "termP", 8, 8, 361, 25, "Term", false},
    {"gleichL", "termP", 376, 8, 44, 25, "=", false},
    {"ErgebnisE", "termP", 432, 8, 105, 25, "?", true},
    {"KorrP", "minurF", 448, 440, 121, 41, "!", false},
    {"punkteP", "minurF", 408, 128, 161, 305, "", false},
    {"LevelTL", "punkteP", 8, 144, 145, 25, "Stufe:", false},
    {"LevelL", "punkteP", 8, 168, 141, 41, "1", false},
    {"PunkteTL", "punkteP", 8, 224, 141, 25, "Punkte:", false},
    {"PunkteL", "punkteP", 8, 248, 141, 41, "0", false},
    {"commentL", "punkteP", 16, 16, 129, 113, "", false},
    {"superP", "minurF", 24, 128, 545, 353, "", false},
    {"SuperL", "superP", 8, 8, 529, 337, "SuperL", false},
    {"DokuM", "minurF", 24, 128, 545, 305, "", true},
};

// Reads the visible text of the four kinds of widget that carry one. Any other kind yields an
// empty string, which is what the table's empty captions for panels are compared with.
QString Beschriftung(const QWidget* kontrolle) {
    if (const auto* label = qobject_cast<const QLabel*>(kontrolle)) {
        return label->text();
    }
    if (const auto* knopf = qobject_cast<const QAbstractButton*>(kontrolle)) {
        return knopf->text();
    }
    if (const auto* feld = qobject_cast<const QLineEdit*>(kontrolle)) {
        return feld->text();
    }
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(kontrolle)) {
        return memo->toPlainText();
    }
    return {};
}

// The window's own controls, without the parts Qt builds inside a memo.
QStringList Kontrollnamen(const QWidget& fenster) {
    QStringList namen;
    // findChildren searches recursively, so controls nested in panels are included. Widgets
    // without a name are skipped, and so are Qt's internal qt_ parts.
    for (const QWidget* widget : fenster.findChildren<QWidget*>()) {
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(u"qt_")) {
            namen.append(widget->objectName());
        }
    }
    return namen;
}

// Lists only direct children, in the order children() holds them, which is creation order. Unlike
// Kontrollnamen, it keeps unnamed widgets as empty strings, so they take part in the comparison.
QStringList KinderNamen(const QWidget* eltern) {
    QStringList namen;
    for (const QObject* kind : eltern->children()) {
        if (kind->isWidgetType() && !kind->objectName().startsWith(u"qt_")) {
            namen.append(kind->objectName());
        }
    }
    return namen;
}

} // namespace

// Each test function and each data row gets a fresh window from init, and cleanup destroys it. The
// empty working folder is made once for the whole run.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fenster();
    void ortGroesseUndBeschriftung_data();
    void ortGroesseUndBeschriftung();
    void keineWeiterenKontrollen();
    void schriftenUndFarben_data();
    void schriftenUndFarben();
    void stapelfolge_data();
    void stapelfolge();
    void tabulatorfolge();
    void labelsUndTafeln();

private:
    // The folder lives as long as the test object, so the working directory stays empty of foreign
    // explanation files until the run ends.
    std::unique_ptr<QTemporaryDir> ordner_;
    std::unique_ptr<Spiel> spiel_;
};

void LayoutTest::initTestCase() {
    // initTestCase runs before any test. If the folder cannot be made or entered, no test runs.
    QVERIFY(minurix::testhilfe::WechsleInLeerenOrdner(ordner_));
}

void LayoutTest::init() {
    // This is a game at level 1 without practice settings, as after a plain start.
    spiel_ = std::make_unique<Spiel>();
}

void LayoutTest::cleanup() {
    // The window is destroyed here so that no two windows exist at once when the next init runs.
    spiel_.reset();
}

void LayoutTest::fenster() {
    const QWidget& fenster = spiel_->fenster;
    QCOMPARE(fenster.objectName(), QStringLiteral("minurF"));
    QCOMPARE(fenster.windowTitle(), QStringLiteral("Minurix"));
    QCOMPARE(fenster.pos(), QPoint(40, 126));
    // 756 x 538 outside, less the frame of a sizable window.
    QCOMPARE(fenster.size(), QSize(748, 511));
    // The navy only appears because the window fills its own background, which the next line
    // checks.
    QCOMPARE(fenster.palette().color(QPalette::Window), QColor(0, 0, 128));
    QVERIFY(fenster.autoFillBackground());
    // QFontInfo describes the font actually matched on this system, not merely the one requested.
    const QFontInfo schrift(fenster.font());
    QCOMPARE(schrift.family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(schrift.pixelSize(), 13);
    QVERIFY(schrift.bold());
}

void LayoutTest::ortGroesseUndBeschriftung_data() {
    QTest::addColumn<QString>("eltern");
    QTest::addColumn<QRect>("ort");
    QTest::addColumn<QString>("beschriftung");
    QTest::addColumn<bool>("nimmtFokus");
    for (const Kontrolle& k : kontrollen) {
        // Captions go through fromUtf8 because some contain non-ASCII letters, such as the ü in
        // "Prüfen". Names are plain ASCII.
        QTest::newRow(k.name) << QString::fromLatin1(k.eltern) << QRect(k.x, k.y, k.w, k.h)
                              << QString::fromUtf8(k.beschriftung) << k.nimmtFokus;
    }
}

void LayoutTest::ortGroesseUndBeschriftung() {
    QFETCH(QString, eltern);
    QFETCH(QRect, ort);
    QFETCH(QString, beschriftung);
    QFETCH(bool, nimmtFokus);

    // The data tag is the control's name, so the row itself selects which widget is checked.
    const QWidget* kontrolle = spiel_->Kontrolle(QTest::currentDataTag());
    // Only the direct parent is compared, because geometry() is relative to it.
    QCOMPARE(kontrolle->parentWidget()->objectName(), eltern);
    QCOMPARE(kontrolle->geometry(), ort);
    QCOMPARE(Beschriftung(kontrolle), beschriftung);
    // This only checks whether the control can take focus at all. The Tab order is checked in
    // tabulatorfolge.
    QCOMPARE(kontrolle->focusPolicy() != Qt::NoFocus, nimmtFokus);
}

void LayoutTest::keineWeiterenKontrollen() {
    QStringList erwartet;
    for (const Kontrolle& k : kontrollen) {
        erwartet.append(QString::fromLatin1(k.name));
    }
    QStringList vorhanden = Kontrollnamen(spiel_->fenster);
    // Sorting makes creation order irrelevant here; stapelfolge checks that order. A duplicate
    // name on either side would still make the lists differ.
    erwartet.sort();
    vorhanden.sort();
    QCOMPARE(vorhanden, erwartet);
}

// Font sizes are pixel heights. A control without a font of its own shows its parent's, and a
// label without a colour of its own shows its panel's background.
void LayoutTest::schriftenUndFarben_data() {
    QTest::addColumn<QString>("familie");
    QTest::addColumn<int>("pixel");
    QTest::addColumn<bool>("fett");
    QTest::addColumn<bool>("kursiv");
    QTest::addColumn<QColor>("schrift");
    QTest::addColumn<QColor>("hintergrund"); // invalid: not checked

    const QString sans = QStringLiteral("Liberation Sans");
    const QString serif = QStringLiteral("Liberation Serif");
    // These are the text and panel colours used in the rows below, as 8-bit RGB.
    const QColor navy(0, 0, 128), gelb(255, 255, 0), silber(192, 192, 192), lila(128, 0, 128),
        gruen(0, 128, 0), braun(128, 0, 0), pink(255, 0, 255), rot(255, 0, 0);
    const QColor zahlen(208, 192, 224), op(224, 192, 224), baum(224, 192, 208),
        punkte(240, 192, 200), memo(224, 192, 224);
    // A default QColor is invalid, and it marks a colour this row leaves unchecked.
    const QColor keine;

    // For example, the title is 48-pixel bold italic Liberation Serif in yellow on the window's
    // navy.
    QTest::newRow("TitelL") << serif << 48 << true << true << gelb << navy;
    QTest::newRow("UTitelL") << sans << 16 << false << true << gelb << navy;
    QTest::newRow("freewareL") << sans << 15 << false << false << silber << navy;
    QTest::newRow("BelvornL") << sans << 15 << false << false << silber << navy;
    QTest::newRow("versionL") << sans << 15 << false << false << silber << navy;
    QTest::newRow("wwwL") << sans << 15 << false << false << silber << navy;
    QTest::newRow("ZahlenP") << sans << 16 << false << false << navy << zahlen;
    QTest::newRow("aL") << sans << 16 << false << false << navy << zahlen;
    QTest::newRow("ZTitelL") << sans << 16 << false << false << navy << zahlen;
    // The panel's own text colour is not checked. Only its fill matters, since its captions are
    // separate labels.
    QTest::newRow("SchaltP") << sans << 13 << true << false << keine << lila;
    QTest::newRow("versuchL") << sans << 16 << true << false << silber << lila;
    // Buttons keep the style's colours, so neither of their colours is compared.
    QTest::newRow("AufgabeB") << sans << 13 << true << false << keine << keine;
    QTest::newRow("CheckB") << sans << 13 << true << false << keine << keine;
    QTest::newRow("opP") << sans << 16 << true << false << gruen << op;
    QTest::newRow("rz2L") << sans << 16 << true << false << gruen << op;
    QTest::newRow("RZ0") << sans << 16 << false << false << gruen << op;
    QTest::newRow("BaumP") << sans << 13 << true << false << keine << baum;
    QTest::newRow("BaumL") << sans << 16 << false << false << braun << baum;
    QTest::newRow("termP") << sans << 19 << true << false << lila << pink;
    QTest::newRow("TermL") << sans << 19 << true << false << lila << pink;
    QTest::newRow("gleichL") << sans << 19 << true << false << lila << pink;
    // The answer field's Base fill is left unchecked; only its text colour is compared.
    QTest::newRow("ErgebnisE") << sans << 19 << true << false << lila << keine;
    QTest::newRow("KorrP") << sans << 19 << true << false << lila << rot;
    QTest::newRow("punkteP") << serif << 19 << false << false << braun << punkte;
    QTest::newRow("LevelTL") << serif << 16 << false << false << braun << punkte;
    QTest::newRow("LevelL") << serif << 27 << false << false << braun << punkte;
    QTest::newRow("PunkteL") << serif << 27 << false << false << braun << punkte;
    QTest::newRow("commentL") << serif << 19 << false << false << gelb << punkte;
    QTest::newRow("superP") << serif << 32 << true << true << pink << navy;
    QTest::newRow("SuperL") << serif << 32 << true << true << pink << navy;
    QTest::newRow("DokuM") << serif << 16 << false << false << navy << memo;
}

void LayoutTest::schriftenUndFarben() {
    QFETCH(QString, familie);
    QFETCH(int, pixel);
    QFETCH(bool, fett);
    QFETCH(bool, kursiv);
    QFETCH(QColor, schrift);
    QFETCH(QColor, hintergrund);

    const QWidget* kontrolle = spiel_->Kontrolle(QTest::currentDataTag());
    // info reports the font actually matched, while kontrolle->font().family() below is the name
    // that was requested. Both must equal the expected family.
    const QFontInfo info(kontrolle->font());
    QCOMPARE(info.family(), familie);
    // Asked for by the name it shows: a name that Qt has to substitute loads a font of its own
    // and searches fontconfig for its fallbacks at every start.
    QCOMPARE(kontrolle->font().family(), familie);
    // The size is compared in pixels, so the row values do not depend on the screen's DPI.
    QCOMPARE(info.pixelSize(), pixel);
    QCOMPARE(info.bold(), fett);
    QCOMPARE(info.italic(), kursiv);

    // Text fields show their text in the Text role and fill with Base.
    const bool textfeld = qobject_cast<const QLineEdit*>(kontrolle) != nullptr ||
                          qobject_cast<const QPlainTextEdit*>(kontrolle) != nullptr;
    const QPalette& palette = kontrolle->palette();
    // Rows whose colour is invalid skip this comparison.
    if (schrift.isValid()) {
        QCOMPARE(palette.color(textfeld ? QPalette::Text : QPalette::WindowText), schrift);
    }
    if (hintergrund.isValid()) {
        QCOMPARE(palette.color(textfeld ? QPalette::Base : QPalette::Window), hintergrund);
        // A plain widget paints its Window colour only when it fills its background, so the
        // palette entry alone would prove nothing. Text fields paint Base themselves.
        QVERIFY(textfeld || kontrolle->autoFillBackground());
    }
}

void LayoutTest::stapelfolge_data() {
    // Each row is tagged with a parent's name and lists its widget children in the expected order.
    QTest::addColumn<QStringList>("kinder");
    // Creation order; a later control lies above an earlier one.
    QTest::newRow("minurF") << QStringList{"TitelL", "UTitelL", "freewareL", "BelvornL", "versionL",
                                           "wwwL",   "ZahlenP", "SchaltP",   "opP",      "BaumP",
                                           "termP",  "KorrP",   "punkteP",   "superP",   "DokuM"};
    QTest::newRow("ZahlenP") << QStringList{"aL", "bL", "cL", "dL", "ZTitelL"};
    QTest::newRow("SchaltP") << QStringList{"versuchL", "AufgabeB", "EndeB", "CheckB", "DokuB"};
    QTest::newRow("opP") << QStringList{"rz1L", "rz3L", "RZ0", "rz2L"};
    QTest::newRow("BaumP") << QStringList{"BaumL", "BaumPB"};
    QTest::newRow("termP") << QStringList{"TermL", "gleichL", "ErgebnisE"};
    QTest::newRow("punkteP") << QStringList{"LevelTL", "LevelL", "PunkteTL", "PunkteL", "commentL"};
    QTest::newRow("superP") << QStringList{"SuperL"};
}

void LayoutTest::stapelfolge() {
    QFETCH(QStringList, kinder);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    // The window is not a child of itself, so findChild would not find minurF. That row takes the
    // window directly.
    const QWidget* eltern = name == spiel_->fenster.objectName()
                                ? &spiel_->fenster
                                : spiel_->Kontrolle(QTest::currentDataTag());
    // The lists are compared unsorted, because for overlapping siblings the order decides which
    // one is painted on top.
    QCOMPARE(KinderNamen(eltern), kinder);
}

void LayoutTest::tabulatorfolge() {
    // Once round the focus chain from the window, keeping the controls that Tab stops at.
    QStringList folge;
    // The chain is circular, so starting and stopping at the window visits each widget in it once.
    QWidget* widget = &spiel_->fenster;
    do {
        // The TabFocus bit is set for TabFocus, StrongFocus and WheelFocus, but not for ClickFocus
        // or NoFocus. Unnamed widgets in the chain are skipped.
        if ((widget->focusPolicy() & Qt::TabFocus) != 0 && !widget->objectName().isEmpty()) {
            folge.append(widget->objectName());
        }
        widget = widget->nextInFocusChain();
    } while (widget != &spiel_->fenster);
    // The order follows creation, not position: EndeB at y 248 comes before CheckB at y 120,
    // because it was created first.
    QCOMPARE(folge, (QStringList{"AufgabeB", "EndeB", "CheckB", "DokuB", "ErgebnisE", "DokuM"}));
}

// Labels are centred at the top, keep their size, never wrap and take no markup; panels have
// the raised one-pixel bevel.
void LayoutTest::labelsUndTafeln() {
    // The search is recursive and finds every label, including those inside panels. KorrP is
    // skipped here because it is centred on both axes and framed as a panel, which is checked
    // below.
    for (const QLabel* label : spiel_->fenster.findChildren<QLabel*>()) {
        if (label->objectName() == u"KorrP") {
            continue;
        }
        QCOMPARE(label->alignment(), Qt::AlignHCenter | Qt::AlignTop);
        QVERIFY(!label->wordWrap());
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // Filling the background lets each label paint its own palette colour over the panel, as
        // checked in schriftenUndFarben.
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->frameShape(), QFrame::NoFrame);
    }
    for (const char* name :
         {"ZahlenP", "SchaltP", "opP", "BaumP", "termP", "KorrP", "punkteP", "superP"}) {
        // Kontrolle aborts if a named panel is missing or is not a QFrame.
        const auto* tafel = spiel_->Kontrolle<QFrame>(name);
        QCOMPARE(tafel->frameShape(), QFrame::Panel);
        QCOMPARE(tafel->frameShadow(), QFrame::Raised);
        QCOMPARE(tafel->lineWidth(), 1);
        QVERIFY(tafel->autoFillBackground());
    }
    // KorrP is a QLabel that is also framed as a panel, so it is checked against both
    // expectations.
    const auto* korr = spiel_->Kontrolle<QLabel>("KorrP");
    QCOMPARE(korr->alignment(), Qt::AlignCenter);
    QCOMPARE(korr->textFormat(), Qt::PlainText);

    const auto* memo = spiel_->Kontrolle<QPlainTextEdit>("DokuM");
    // The vertical scroll bar shows even when the explanation is short.
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(!memo->isReadOnly());
}

// QTEST_MAIN creates the QApplication the window needs and runs each private slot in turn. The moc
// include is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
