#pragma once

namespace kavro::backend {

// Qt's HTTP server writes every request with its headers (the bearer token among them) to its debug
// category when debug output is switched on. This keeps that category's debug and info output off
// for the whole process, whatever the logging rules say; its warnings still pass.
void keepRequestsOutOfTheLog();

}  // namespace kavro::backend
