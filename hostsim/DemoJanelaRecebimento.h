// What the receipt demos do alike on the receipt window.
#pragma once

#include <QStringList>
#include <QTextStream>

#include <functional>

class TF_Recebimento_Titulo;

namespace DemoJanelaRecebimento {

/// Prints the settled receipts the window lists, under titulo with its period and company, one line a
/// receipt (date, type, species, document, history, amount), then the window's totals; depoisDaLinha,
/// when given, prints more about the receipt just printed.
void listaLiquidados(TF_Recebimento_Titulo& j, QTextStream& out, const char* titulo,
                     const std::function<void(const QStringList& linha)>& depoisDaLinha = {});

} // namespace DemoJanelaRecebimento
