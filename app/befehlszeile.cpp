// SPDX-License-Identifier: GPL-3.0-or-later
#include "befehlszeile.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>

namespace minurix {

namespace {

QCommandLineOption HilfeOption() {
    return {{QStringLiteral("h"), QStringLiteral("help")},
            QStringLiteral("diese Hilfe zeigen und beenden")};
}

QCommandLineOption VersionOption() {
    return {{QStringLiteral("v"), QStringLiteral("version")},
            QStringLiteral("die Version zeigen und beenden")};
}

// "  -h, --help     diese Hilfe zeigen und beenden", as GNU programs list their options.
QString OptionsZeile(const QCommandLineOption& option) {
    QStringList namen;
    for (const QString& name : option.names()) {
        namen.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    }
    return QStringLiteral("  %1  %2\n")
        .arg(namen.join(QStringLiteral(", ")), -13)
        .arg(option.description());
}

} // namespace

Befehlszeile LiesBefehlszeile(const QStringList& argumente) {
    QCommandLineParser parser;
    // Qt's own options are single-dash words; read alike, "-platform" stays one unknown option
    // instead of becoming -p -l -a -t and so on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption hilfe = HilfeOption();
    const QCommandLineOption version = VersionOption();
    parser.addOptions({hilfe, version});

    Befehlszeile befehlszeile;
    const QString weiter = QStringLiteral(" \u2013 \u201eminurix --help\u201c zeigt die Optionen.");
    const bool gelesen = parser.parse(argumente);
    const QStringList unbekannt = parser.unknownOptionNames();
    if (!gelesen && unbekannt.isEmpty()) {
        // The only other error: a value given to an option that takes none, as --help=ja.
        befehlszeile.fehler = QStringLiteral("--help und --version nehmen keinen Wert an") + weiter;
        return befehlszeile;
    }
    // An unknown option does not stop the parser: what it found besides still counts, so that
    // --help is answered also beside an option of Qt's.
    befehlszeile.hilfe = parser.isSet(hilfe);
    befehlszeile.version = parser.isSet(version);
    if (!unbekannt.isEmpty()) {
        const QString& name = unbekannt.constFirst();
        const QString striche = name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
        befehlszeile.fehler =
            QStringLiteral("unbekannte Option \u201e%1%2\u201c").arg(striche, name) + weiter;
    } else if (!parser.positionalArguments().isEmpty()) {
        befehlszeile.fehler = QStringLiteral("unerwartetes Argument \u201e%1\u201c")
                                  .arg(parser.positionalArguments().constFirst()) +
                              weiter;
    }
    return befehlszeile;
}

QString HilfeText() {
    return QStringLiteral("Aufruf: minurix [OPTION]\n"
                          "Minurix, ein \u00dcbungsspiel zum Rechnen mit negativen ganzen Zahlen.\n"
                          "Ohne Option \u00f6ffnet es sein Fenster.\n"
                          "\n") +
           OptionsZeile(HilfeOption()) + OptionsZeile(VersionOption()) +
           QStringLiteral(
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
