// Change control of the boleto parameters approved for an account and collection species. While the
// pair is in homologation every generated boleto stores a scrambled snapshot of 58 parameter values
// (the key); once the pair is approved each new snapshot is compared with the stored one and every
// difference is recorded in KORVA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO under the checking session.
#pragma once

#include <QString>
#include <QStringList>

class Query;
class TF_eDocImpressaoBoleto;

/// The working copy of one approval row.
struct THomologacaoBoleto
{
    /// 0 when no row was found.
    double Id_homologacao_boleto = 0;
    /// HOMOLOGADO as text, empty when null.
    QString Homologado;
    QString Chave_boleto;
    QString Data_chave_boleto;
    QString Usuario_chave_boleto;
    QString Versao_chave_boleto;
    QString Descricao_conta;
    double Sequencial_titulo_receber = 0;
    double Id_especie_cobranca = 0;
    double sequencial_conta_corrente = 0;
};

/// The whole check for the current row of the engine's boleto data set; the engine has filled the
/// model of that row (observation, agency post and agency data prepared). Database failures raise;
/// the working record is emptied on every exit.
void VerificaHomologacaoBoleto(TF_eDocImpressaoBoleto& janela);
/// Whether the last check of this session recorded a divergence.
bool ExisteDivergenciaHomologacao();
/// The key: the values joined with "|" (dadosAgencia already holds six values joined so).
QString MontaChaveHomologacao(const Query& boleto, const Query& parametrosFinanceiro, const Query& parametros,
                              const QString& observacao, const QString& postoAgencia, const QString& dadosAgencia);
/// The label of each position of the key, 1 to 58.
const QStringList& RotulosChaveHomologacao();

/// Empties the record, then reads the approval row of (especie, conta) into it; no row leaves it empty.
void CarregaHomologacaoBoleto(THomologacaoBoleto& registro, double conta, double especie);
void LimpaHomologacaoBoleto();
/// Deletes this session's divergence rows.
void ApagaDivergenciasHomologacao();
void ComparaChaveHomologacao(const QString& chaveNova);
void ComparaCamposHomologacao(const QStringList& antigos, const QStringList& novos);
void GravaDivergenciaHomologacao(const QString& campo, const QString& valorAntigo, const QString& valorNovo);
void GravaChaveHomologacao(const QString& chaveEmbaralhada);
