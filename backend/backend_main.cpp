// kavro-backend: the loopback stand-in for the hosted backend, so the editor runs offline and the
// tests talk to a real server.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <cstdio>

#include "backend/backend_server.h"
#include "backend/demo_seed.h"
#include "document/timeline_document.h"
#include "document/timeline_json_writer.h"

namespace {

using namespace kavro::backend;

// What parseCommand hands to main: the server's options, plus what is applied once the server is
// built, namely the port, the demo password and the extra members.
struct Command {
    BackendOptions options;
    quint16 port = 54321;
    QString demoPassword;
    QStringList members;
};

// Options are given in seconds and kept in milliseconds: 30 becomes 30000. An option left out
// keeps fallbackMs, which is already in milliseconds.
qint64 secondsOption(const QCommandLineParser& parser, const QString& name, qint64 fallbackMs) {
    return parser.isSet(name) ? parser.value(name).toLongLong() * 1000 : fallbackMs;
}

// Does not return for --help, an unknown option or a bad port: those end the process from here,
// before the data folder is touched.
Command parseCommand(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Serveur local de Kavro (127.0.0.1 uniquement).");
    parser.addHelpOption();
    parser.addOptions({
        {"data", "Dossier de la base de données.", "dossier"},
        {"port", "Port d'écoute (0 : un port libre, affiché au démarrage).", "port", "54321"},
        {"public-key", "Clé publique que chaque requête doit porter.", "clé", KAVRO_DEFAULT_PUBLIC_KEY},
        {"demo-password", "Mot de passe du compte de démonstration à sa création.", "mot de passe"},
        {"add-member", "Ajoute un compte sans mot de passe à l'espace de démonstration.", "e-mail"},
        {"workspace-page-size", "Espaces de travail par page.", "n", "50"},
        {"code-lifetime", "Durée de validité d'un code, en secondes.", "s"},
        {"resend-interval", "Attente entre deux codes pour une adresse, en secondes.", "s"},
        {"access-lifetime", "Durée de validité d'un jeton d'accès, en secondes.", "s"},
    });
    parser.process(app);

    Command command;
    const QString defaultData =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath("kavro-backend");
    command.options.dataFolder = parser.isSet("data") ? parser.value("data") : defaultData;
    command.options.publicKey = parser.value("public-key");
    // An empty timeline is encoded once here and handed to the procedures as ready JSON text.
    command.options.procedures.emptyTimeline =
        QByteArray::fromStdString(kavro::encodeTimelineJson(kavro::buildTimelineDocument({})));
    // Text that is not a number reads as 0 and is raised to 1, so the page size is at least one
    // workspace.
    command.options.procedures.workspacePageSize = qMax(1, parser.value("workspace-page-size").toInt());
    auto& auth = command.options.auth;
    auth.codeLifetimeMs = secondsOption(parser, "code-lifetime", auth.codeLifetimeMs);
    auth.resendIntervalMs = secondsOption(parser, "resend-interval", auth.resendIntervalMs);
    auth.accessLifetimeMs = secondsOption(parser, "access-lifetime", auth.accessLifetimeMs);
    bool portOk = false;
    const uint port = parser.value("port").toUInt(&portOk);
    // 70000 parses as a uint, but the cast below would turn it into 4464, so the range is tested
    // first.
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "kavro-backend : port invalide.\n");
        // Exit code 2 marks a bad command line; the failures that main handles return 1.
        std::exit(2);
    }
    command.port = static_cast<quint16>(port);
    command.demoPassword = parser.value("demo-password");
    command.members = parser.values("add-member");
    return command;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("kavro-backend");
    const Command command = parseCommand(app);
    try {
        // The order matters: building the server opens the store that seeding fills, and seeding
        // is done before the port is opened, so the first client finds the demo data.
        BackendServer server(command.options);
        const auto demoPassword = seedDemoStore(server.store(), command.demoPassword);
        addDemoMembers(server.store(), command.members);
        const quint16 port = server.listen(command.port);
        if (port == 0) {
            // Names the requested port, since the returned one is 0 here.
            std::fprintf(stderr, "kavro-backend : impossible d'écouter sur 127.0.0.1:%u.\n", command.port);
            return 1;
        }
        std::printf("kavro-backend écoute sur http://127.0.0.1:%u (boucle locale uniquement)\n", port);
        std::printf("Données : %s\n", qUtf8Printable(command.options.dataFolder));
        if (demoPassword) {
            // The terminal may be logged: the password goes to an owner-only file instead.
            const QString passwordFile = server.outbox().deliverPassword(kDemoEmail, *demoPassword);
            // Start-up ends here because the password is not shown anywhere else.
            if (passwordFile.isEmpty()) {
                std::fprintf(
                    stderr,
                    "kavro-backend : mot de passe de démonstration non écrit ; effacez %s et relancez.\n",
                    qUtf8Printable(command.options.dataFolder));
                return 1;
            }
            std::printf("Compte de démonstration créé : %s, mot de passe dans %s\n", kDemoEmail,
                        qUtf8Printable(passwordFile));
        } else {
            std::printf("Compte de démonstration : %s\n", kDemoEmail);
        }
        std::printf("Codes de connexion « envoyés par e-mail » : %s\n",
                    qUtf8Printable(server.outbox().folder()));
        // exec() blocks, and stdout is usually buffered when it goes to a pipe: without the flush,
        // a program waiting for the port line might not see it.
        std::fflush(stdout);
        return app.exec();
    } catch (const StoreError& error) {
        std::fprintf(stderr, "kavro-backend : %s\n", error.what());
        return 1;
    }
}
