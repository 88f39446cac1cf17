#pragma once

#include <QString>

class QHttpServer;

namespace kavro::backend {

class AuthService;
class ProcedureService;

// Binds the authentication routes and the procedure route to the server. Every request must carry
// the public key in "apikey"; a bearer token other than that key must be a valid access token.
void installBackendRoutes(QHttpServer& server, AuthService& auth, ProcedureService& procedures,
                          const QString& publicKey);

}  // namespace kavro::backend
