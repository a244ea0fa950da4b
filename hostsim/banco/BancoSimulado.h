// korva-host plays the bank: from a remittance file it writes the return file the bank would send,
// in the layout the bank's return reader reads. Each bank is one row of a table: how its detail
// records are told apart, which remittance fields the return repeats in other columns, and where
// the occurrence codes go.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace BancoSimulado {

enum class Resposta { Pago, Agendado, Rejeitado };

/// The demo's mix: of every four items the third is rejected and the fourth only scheduled.
Resposta respostaPadrao(int detalhe);

/// Whether the simulator knows the bank of the reader ex_processar_retorno_<leitor>.
bool conhece(const QString& leitor);

/// The return the bank would send for the remittance's bytes; each detail record (0-based, in file
/// order) gets the answer escolha gives it. nullopt when the bank is not known.
std::optional<QByteArray> retorno(const QString& leitor, const QByteArray& remessa,
                                  const std::function<Resposta(int)>& escolha = respostaPadrao);

} // namespace BancoSimulado
