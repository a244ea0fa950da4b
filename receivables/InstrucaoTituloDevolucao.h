// How the goods-return flow opens the instruction batch on the titles of a returned order.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class DevolucaoMercadoriaEstado;
class QWidget;
class TF_Instrucao_Titulo;

/// What the opener chooses: the order whose titles are listed (the return's own order when not given),
/// and whether the title selection and company filters are locked too, not only the search.
struct EscolhaInstrucaoDevolucao
{
    std::optional<double> sequencialPedido;
    bool travaSelecao = true;
};

/// The window made ready as the goods-return wizard's "Instrução" action leaves it before showing:
/// F_Instrucao_Titulo set, goods-return mode, the title list on sqlTitulos (open titles of the
/// order given as :SEQUENCIAL_PEDIDO, alias T, ending in a condition) opened for the chosen order,
/// the filters and searches disabled, the instruction code and its description filled.
std::unique_ptr<TF_Instrucao_Titulo> PreparaInstrucaoTituloDevolucao(QWidget* dono, DevolucaoMercadoriaEstado& devolucao,
                                                                     const QString& sqlTitulos,
                                                                     const QVariant& codigoInstrucao,
                                                                     const EscolhaInstrucaoDevolucao& escolha = {});

/// The whole action: prepares the window, shows it modally and releases it; nothing is read back.
void AbreInstrucaoTituloDevolucao(QWidget* dono, DevolucaoMercadoriaEstado& devolucao, const QString& sqlTitulos,
                                  const QVariant& codigoInstrucao, const EscolhaInstrucaoDevolucao& escolha = {});
