// Invoice boletos on pre-printed dot-matrix forms: one page per title of the host's dataset, the
// bank numbers running from the first one the user chose, each title marked as issued.
#pragma once

#include "platform/textprint/TextPrintTypes.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class DataSet;
class TRDprint;

namespace BoletosNotaSaida {

enum class Formato {
    Texto,
    /// Short date format.
    Data,
    /// 1.234,50
    Numero,
    /// R$ 1.234,50
    Moeda,
    /// 1.500: the running bank number.
    Inteiro,
    /// ###,##0.00
    Taxa,
};

enum class Condicao { Sempre, MinimoAcimaDoValor };

/// Parts of an item's source: a column name, 'literal text, or a computed value:
/// @N (running number), @MORA_DIA (VALOR x MORA), @NOTA1 / @NOTA2 (the invoice note's lines).
struct Item
{
    int linha = 0;
    /// First column; 0 when the item is right-aligned.
    int coluna = 0;
    /// Right edge K: the text ends in column K - 1. 0 when left-aligned.
    int bordaDireita = 0;
    /// Empty: the default font (Imp); otherwise ImpF in these styles.
    TextStyles estilos;
    QStringList fonte;
    Formato formato = Formato::Texto;
    Condicao condicao = Condicao::Sempre;
};

struct Formulario
{
    QString rotina;
    /// Pages lines; nullopt leaves the host's page settings as they are.
    std::optional<int> linhas;
    LinesPerInch lpp = LinesPerInch::Seis;
    std::vector<Item> itens;
};

const Formulario& BancoDoBrasil();
const Formulario& Bradesco();
const Formulario& Real();
const Formulario& Fidecamar();
const Formulario& Mireloa();

/// The invoice note of a title: empty when CODIGO_COOPERATIVA is not above 0 or the title has no
/// observation rows.
QString NotaFiscal(qint64 sequencialTitulo);

/// One run of a form over the dataset; exceptions reach the caller, leaving the numbers already
/// written and the document open.
void Imprime(const Formulario& formulario, DataSet& titulos, TRDprint& impressora);

} // namespace BoletosNotaSaida

void ImprimeBoletosNotaSaidaBancoDoBrasil(DataSet** titulos, TRDprint** impressora);
void ImprimeBoletosNotaSaidaBradesco(DataSet** titulos, TRDprint** impressora);
void ImprimeBoletosNotaSaidaReal(DataSet** titulos, TRDprint** impressora);
void ImprimeBoletosNotaSaidaFidecamar(DataSet** titulos, TRDprint** impressora);
void ImpressaoBoletoMireloa(DataSet** titulos, TRDprint** impressora);
