#pragma once
// Faults for the reliability tests, applied to a request before any route answers it.

#include <httplib.h>

#include "server.h"

namespace tickwin::brokersim {

// Answers the request in the manner of the chosen fault.
void ApplyFault(FaultKind kind, const httplib::Request& req, httplib::Response& res, Context& ctx);

} // namespace tickwin::brokersim
