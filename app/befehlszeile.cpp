// SPDX-License-Identifier: GPL-3.0-or-later
#include "befehlszeile.h"

#include "spiel/lehrerwahl.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>

#include <algorithm>
#include <string_view>
#include <variant>
#include <vector>

namespace minurix {

namespace {

// Each option function builds a fresh QCommandLineOption. LiesBefehlszeile registers these options
// with the parser, and HilfeText formats them again, so a name, description or value name given
// here feeds both the parsing and the help text.
QCommandLineOption HilfeOption() {
    return {{QStringLiteral("h"), QStringLiteral("help")},
            QStringLiteral("diese Hilfe zeigen und beenden")};
}

QCommandLineOption VersionOption() {
    return {{QStringLiteral("v"), QStringLiteral("version")},
            QStringLiteral("die Version zeigen und beenden")};
}

// A newline in a description breaks the help line; OptionsZeile indents the following lines under
// the first. The third argument is the value name, which makes the parser demand a value after the
// option.
QCommandLineOption BerichtOption() {
    return {QStringLiteral("bericht"),
            QStringLiteral("das Ergebnis des Spiels als Datei f\u00fcr sich im\n"
                           "Klassenordner ORDNER ablegen, oder als Zeile an\n"
                           "DATEI anh\u00e4ngen; CSV f\u00fcr eine Tabellenkalkulation"),
            QStringLiteral("ORDNER|DATEI")};
}

QCommandLineOption SammleOption() {
    return {QStringLiteral("sammle"),
            QStringLiteral("die Ergebnisse im Klassenordner ORDNER als eine\n"
                           "CSV-Tabelle ausgeben, nach ihrem Beginn geordnet"),
            QStringLiteral("ORDNER")};
}

QCommandLineOption StufeOption() {
    return {QStringLiteral("stufe"), QStringLiteral("auf Stufe N beginnen, N von 1 bis 4"),
            QStringLiteral("N")};
}

QCommandLineOption UebeOption() {
    return {QStringLiteral("uebe"),
            QStringLiteral("zwei von drei Aufgaben \u00fcben die Arten ART:\n"
                           "vorzeichenregel, minus-negativ, plus-negativ,\n"
                           "reihenfolge; mehrere durch Kommas getrennt"),
            QStringLiteral("ART[,ART\u2026]")};
}

// There is no value name, so the parser treats the option as a flag and rejects
// "--ohne-uebung=..." as an error. LiesBefehlszeile tells that case apart itself.
QCommandLineOption OhneUebungOption() {
    return {QStringLiteral("ohne-uebung"),
            QStringLiteral("nach Fehlern nicht eigens \u00fcben und keine\n"
                           "verlorene Aufgabe wiederholen")};
}

// "  -h, --help     diese Hilfe zeigen und beenden", as GNU programs list their options; the
// lines of a longer description stand under its first.
QString OptionsZeile(const QCommandLineOption& option, int breite) {
    // The names keep the order in which the option was built. A one-character name gets one dash
    // and longer names get two, so {"h", "help"} becomes "-h, --help".
    QStringList namen;
    for (const QString& name : option.names()) {
        namen.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    }
    QString links = namen.join(QStringLiteral(", "));
    // Only an option that takes a value shows that value's name, as in "--stufe N".
    if (!option.valueName().isEmpty()) {
        links += u' ' + option.valueName();
    }
    QString beschreibung = option.description();
    // Continuation lines start at column breite + 4: the two leading blanks, the left column, then
    // the two blanks between the columns. With breite 24, for example, they start at column 28.
    beschreibung.replace(u'\n', u'\n' + QString(breite + 4, u' '));
    // The negative field width pads links on the right to breite characters, so the descriptions
    // line up. A longer left part is not cut; it pushes its description to the right.
    return QStringLiteral("  %1  %2\n").arg(links, -breite).arg(beschreibung);
}

// An argument quoted in a message, as the locale reads it: the message is text for the user,
// unlike the bytes of a path.
QString Lesbar(const QString& argument) {
    // Argumente decoded each argument as Latin-1, so toLatin1 restores the original bytes. These
    // are then decoded in the locale's encoding for display.
    return QString::fromLocal8Bit(argument.toLatin1());
}

QString AlsText(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The option whose value is missing when the line ends with its name.
QString FehlenderWert(const QStringList& argumente) {
    // argumente[0] is the program name, so a list of only that yields an empty string. A value
    // counts as missing only where the option's name is the very last argument. Because
    // single-dash words parse as long options, both dash forms are checked.
    const QString letztes = argumente.size() > 1 ? argumente.constLast() : QString();
    if (letztes == QStringLiteral("--bericht") || letztes == QStringLiteral("-bericht")) {
        return QStringLiteral("--bericht braucht den Namen eines Ordners oder einer Datei");
    }
    if (letztes == QStringLiteral("--sammle") || letztes == QStringLiteral("-sammle")) {
        return QStringLiteral("--sammle braucht den Namen eines Ordners");
    }
    if (letztes == QStringLiteral("--stufe") || letztes == QStringLiteral("-stufe")) {
        return AlsText(StufeFehlt("--stufe"));
    }
    if (letztes == QStringLiteral("--uebe") || letztes == QStringLiteral("-uebe")) {
        return AlsText(UebungsartFehlt("--uebe"));
    }
    // Empty where the last argument names no option that takes a value; the caller then looks for
    // the other causes.
    return {};
}

} // namespace

// Latin-1 maps each byte to one character, so any byte sequence survives. Later, toLatin1 gives
// back exactly the bytes that were passed, as a path needs.
QStringList Argumente(int argc, const char* const argv[]) {
    QStringList argumente;
    for (int i = 0; i < argc; ++i) {
        argumente.append(QString::fromLatin1(argv[i]));
    }
    return argumente;
}

Befehlszeile LiesBefehlszeile(const QStringList& argumente) {
    QCommandLineParser parser;
    // Qt's own options are single-dash words; read alike, "-platform" stays one unknown option
    // instead of becoming -p -l -a -t and so on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The same option objects serve isSet and value below, which match them to what the parser
    // found.
    const QCommandLineOption hilfe = HilfeOption();
    const QCommandLineOption version = VersionOption();
    const QCommandLineOption bericht = BerichtOption();
    const QCommandLineOption sammle = SammleOption();
    const QCommandLineOption stufe = StufeOption();
    const QCommandLineOption uebe = UebeOption();
    const QCommandLineOption ohneUebung = OhneUebungOption();
    parser.addOptions({hilfe, version, bericht, sammle, stufe, uebe, ohneUebung});

    Befehlszeile befehlszeile;
    const QString weiter = QStringLiteral(" \u2013 \u201eminurix --help\u201c zeigt die Optionen.");
    // parse also returns false for unknown options. Those are kept apart, because the other
    // options are still read in that case.
    const bool gelesen = parser.parse(argumente);
    const QStringList unbekannt = parser.unknownOptionNames();
    if (!gelesen && unbekannt.isEmpty()) {
        // The only other errors: a value missing after an option that takes one, or given to
        // one that takes none, as --help=ja.
        const QString fehlend = FehlenderWert(argumente);
        const bool ohneUebungMitWert =
            std::any_of(argumente.begin(), argumente.end(), [](const QString& argument) {
                return argument.startsWith(QStringLiteral("--ohne-uebung=")) ||
                       argument.startsWith(QStringLiteral("-ohne-uebung="));
            });
        // The order of the checks: a missing value first, then a value given to --ohne-uebung,
        // otherwise a value given to --help or --version. The result returns at once with only
        // fehler set.
        befehlszeile.fehler =
            (!fehlend.isEmpty()  ? fehlend
             : ohneUebungMitWert ? QStringLiteral("--ohne-uebung nimmt keinen Wert an")
                                 : QStringLiteral("--help und --version nehmen keinen Wert an")) +
            weiter;
        return befehlszeile;
    }
    // An unknown option does not stop the parser: what it found besides still counts, so that
    // --help is answered also beside an option of Qt's.
    befehlszeile.hilfe = parser.isSet(hilfe);
    befehlszeile.version = parser.isSet(version);
    if (parser.isSet(bericht)) {
        // The value goes back to its original bytes, not through the locale, so a file name in any
        // encoding reaches the file system unchanged.
        befehlszeile.bericht = parser.value(bericht).toLatin1().toStdString();
    }
    if (parser.isSet(sammle)) {
        befehlszeile.sammle = parser.value(sammle).toLatin1().toStdString();
    }
    // Practice after mistakes stays on unless --ohne-uebung is given.
    befehlszeile.uebung.nachFehlern = !parser.isSet(ohneUebung);
    // The variant starts as an empty list, so without --uebe the schwerpunkt becomes empty. Where
    // UebungsartenAus answers with a message, the string alternative carries it to the error chain
    // below, and the schwerpunkt is not assigned.
    std::variant<std::vector<Uebungsart>, std::string> schwerpunkt = std::vector<Uebungsart>{};
    if (parser.isSet(uebe)) {
        schwerpunkt = UebungsartenAus(Lesbar(parser.value(uebe)).toStdString(), "--uebe");
    }
    if (auto* arten = std::get_if<std::vector<Uebungsart>>(&schwerpunkt)) {
        befehlszeile.uebung.schwerpunkt = std::move(*arten);
    }
    // Read even without --stufe, where the value is empty. startstufe is used only together with
    // isSet, for the level and for its error.
    const QString stufenwert = Lesbar(parser.value(stufe));
    const std::optional<std::int32_t> startstufe = StartstufeAus(stufenwert.toStdString());
    if (parser.isSet(stufe) && startstufe) {
        befehlszeile.stufe = *startstufe;
    }
    // Only one error is reported, and the first match wins: an unknown option, then a positional
    // argument, then a bad level, then a bad kind of practice. The fields set above stay set, so
    // --help still counts.
    if (!unbekannt.isEmpty()) {
        const QString& name = unbekannt.constFirst();
        // The parser gives names without dashes. A one-letter name gets one dash and any other
        // gets two, so "-platform" is shown as "--platform".
        const QString striche = name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
        befehlszeile.fehler =
            QStringLiteral("unbekannte Option \u201e%1%2\u201c").arg(striche, Lesbar(name)) +
            weiter;
    } else if (!parser.positionalArguments().isEmpty()) {
        befehlszeile.fehler = QStringLiteral("unerwartetes Argument \u201e%1\u201c")
                                  .arg(Lesbar(parser.positionalArguments().constFirst())) +
                              weiter;
    } else if (parser.isSet(stufe) && !startstufe) {
        befehlszeile.fehler = AlsText(StufenFehler("--stufe", stufenwert.toStdString())) + weiter;
    } else if (const auto* fehler = std::get_if<std::string>(&schwerpunkt)) {
        befehlszeile.fehler = AlsText(*fehler) + weiter;
    }
    return befehlszeile;
}

// The left columns are 13 wide for the general options and 24 wide for the class options. Each
// width must cover that group's longest names with their value, or the descriptions shift.
QString HilfeText() {
    return QStringLiteral("Aufruf: minurix [OPTION]\n"
                          "Minurix, ein \u00dcbungsspiel zum Rechnen mit negativen ganzen Zahlen.\n"
                          "Ohne Option \u00f6ffnet es sein Fenster.\n"
                          "\n") +
           OptionsZeile(HilfeOption(), 13) + OptionsZeile(VersionOption(), 13) +
           QStringLiteral("\n"
                          "F\u00fcr die Klasse:\n") +
           OptionsZeile(BerichtOption(), 24) + OptionsZeile(SammleOption(), 24) +
           OptionsZeile(StufeOption(), 24) + OptionsZeile(UebeOption(), 24) +
           OptionsZeile(OhneUebungOption(), 24) +
           QStringLiteral(
               "\n"
               "Eine Klasse legt ihre Ergebnisse in einen Klassenordner, den root einmal\n"
               "anlegt, etwa\n"
               "  install -d -m 3773 -o LEHRERIN -g LEHRER /srv/klasse/7b\n"
               "  minurix --bericht /srv/klasse/7b/ --stufe 2\n"
               "  minurix --sammle /srv/klasse/7b >7b.csv\n"
               "Nimmt der Ordner oder die Datei das Ergebnis nicht an, steht seine Zeile\n"
               "auf der Standardfehlerausgabe.\n"
               "\n"
               "Enter stellt eine Aufgabe und pr\u00fcft die Antwort, Alt+W zeigt und verbirgt\n"
               "den L\u00f6sungsweg im Termbaum, sobald eine Aufgabe gel\u00f6st oder verloren "
               "ist.\n"
               "\n"
               "Dazu versteht es die Optionen von Qt, etwa -platform offscreen.\n"
               "Die Erkl\u00e4rung liest es aus minurix.txt im Arbeitsordner, sonst aus\n"
               "der mitinstallierten Datei share/minurix/minurix.txt.\n"
               "Mehr dazu in \u201eman minurix\u201c.\n");
}

// MINURIX_VERSION must expand to a string literal, because the preprocessor joins it to the
// neighbouring literals.
QString VersionText() {
    return QStringLiteral(
        "minurix " MINURIX_VERSION "\n"
        "Copyright 2002, 2026 Belvorn\n"
        "Minurix ist freie Software unter der GNU General Public License,\n"
        "Version 3 oder jeder sp\u00e4teren (GPL-3.0-or-later); ihr Wortlaut\n"
        "steht unter <https://www.gnu.org/licenses/>. Sie d\u00fcrfen es\n"
        "weitergeben und ver\u00e4ndern. Eine Gew\u00e4hrleistung gibt es nicht,\n"
        "soweit das Gesetz das zul\u00e4sst.\n");
}

} // namespace minurix
