// Business lookups shared by the finance windows and bank processes. Database errors propagate.
#pragma once

#include "framework/routines/TParametrizacaoImpressoraCheque.h"

#include <QDate>
#include <QString>

/// ATIVA of KORVA_VEN.ENTIDADE for the entity; 0 when there is no row.
int EntidadeAtiva(double id_entidade);

/// KORVA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR for these arguments, in this order.
int ConsultaLiberacaoVencimento(double codigo_empresa,
                                double codigo_fornecedor,
                                const QString& numero_titulo,
                                const QString& usuario_liberado,
                                const QDate& data_vencimento);

/// KORVA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER for these arguments, in this order;
/// empty when the configuration table has no row.
QString FormataNumeroTituloReceber(double codigo_empresa,
                                   const QString& numero_titulo,
                                   double parcela,
                                   const QString& separador,
                                   const QString& formato);

/// Whether KORVA_FIN.HOMOLOGACAO_BOLETO has a row for the account and collection species (whatever
/// its HOMOLOGADO). Without one, and when avisar is set, first shows the warning ".:: Advertência ::."
/// naming the account number conta and the species. Mind the order: the account's key
/// (SEQUENCIAL_CONTA_CORRENTE) comes before the species (ID_ESPECIE_COBRANCA).
bool BoletoHomologado(const QString& conta, bool avisar, double sequencial_conta_corrente, double id_especie_cobranca);

/// The cheque printer of the workstation: its row of KORVA_FIN.PARAMETRO_IMPRESSAO_CHEQUE wins over
/// the installation's default in KORVA.CONFIG_KORVA; both texts empty when neither has a row.
TParametrizacaoImpressoraCheque ImpressoraChequeEstacao(const QString& estacao);
