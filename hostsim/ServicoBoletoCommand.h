// korva-host servico-boleto: the stand-in of the outside boleto service for a person, on this machine.
#pragma once

struct HostOptions;

/// Listens on the loopback address until the program is ended, printing the settings that point the
/// library at it and one line per request (identification headers masked). Needs the token setting.
int cmdServicoBoleto(const HostOptions& options);
