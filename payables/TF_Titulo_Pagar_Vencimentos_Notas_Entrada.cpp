/*
 * Lists the payable titles tied to one goods-receipt note in a read-only grid. The caller sets
 * pb_Sequencial_Nota_Entrada and shows the window; FormShow reopens the query, whose BeforeOpen
 * handler passes the note as parameter and whose AfterOpen handler formats the amounts. The
 * constructor only builds the query, its handlers and the grid, so the titles are read when the
 * window is shown.
 */
#include "payables/TF_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

#include "host/LibraryGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"

#include <QVBoxLayout>

namespace {
// A title with due-date rows is listed only through them, under the note those rows name.
constexpr auto kColunas =
    "SELECT DECODE(T.ORIGEM, 'M', 'Notas de Entradas', 'T', 'Contatos', 'A', 'Adiantamentos', 'D', 'Outras Despesas', "
    "'P', 'Previsões', 'C', 'Acadêmico', 'O', 'Conversão', 'L', 'Folha de Pagamento') ORIGEM, "
    "T.SEQUENCIAL_TITULO_PAGAR, E.CODIGO_ESPECIE, E.DESCRICAO, T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, "
    "T.VALOR, KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR) VALOR_ABERTO, "
    "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(T.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDADO ";
// The first half finds titles that name the note themselves, the second those reached through
// due-date rows. If title 10 names note 5 but has a due-date row of note 7, NOT EXISTS drops it
// from note 5 and the second half lists it under 7. UNION also folds equal rows, so a title with
// two due-date rows on the same note shows once. The outer join (+) keeps titles without a
// matching ESPECIE_TITULO row.
constexpr auto kSqlVencimentos =
    "%1FROM KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.ESPECIE_TITULO E /* PRG #7927 */ "
    "WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA "
    "AND E.SEQUENCIAL_ESPECIE_TITULO (+) = T.SEQUENCIAL_ESPECIE_TITULO "
    "AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA VN "
    "WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) "
    "UNION "
    "%1FROM KORVA_MAT.VENCIMENTOS_NOTA V, KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.ESPECIE_TITULO E "
    "WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA "
    "AND T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR "
    "AND E.SEQUENCIAL_ESPECIE_TITULO (+) = T.SEQUENCIAL_ESPECIE_TITULO "
    "ORDER BY DATA_EMISSAO, DATA_VENCIMENTO";
} // namespace

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget* parent)
    : TF_Single_Form(parent)
{
    setCaption(QStringLiteral("Vencimentos da Nota de Entrada"));
    resize(900, 360);
    m_vencimentos = std::make_unique<Query>(&DataBase());
    Q_VencimentosNotaEntrada = m_vencimentos.get();
    Q_VencimentosNotaEntrada->Name = QStringLiteral("Q_VencimentosNotaEntrada");
    // arg() puts the column list in both places marked %1, so the two halves of the UNION keep the
    // same columns in the same order.
    Q_VencimentosNotaEntrada->SQL.setText(QString::fromUtf8(kSqlVencimentos).arg(QString::fromUtf8(kColunas)));
    Q_VencimentosNotaEntrada->BeforeOpen = [this](DataSet&) { Q_VencimentosNotaEntradaBeforeOpen(); };
    Q_VencimentosNotaEntrada->AfterOpen = [this](DataSet&) { Q_VencimentosNotaEntradaAfterOpen(); };

    DBGrid1 = new DBGrid;
    DBGrid1->addColumns({{.field = QStringLiteral("ORIGEM"), .caption = QStringLiteral("Origem"), .width = 130},
                         {.field = QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), .caption = QStringLiteral("Chave"), .width = 60},
                         {.field = QStringLiteral("CODIGO_ESPECIE"), .caption = QStringLiteral("Espécie"), .width = 60},
                         {.field = QStringLiteral("NUMERO_TITULO"), .caption = QStringLiteral("Número Título"), .width = 120},
                         {.field = QStringLiteral("DATA_EMISSAO"), .caption = QStringLiteral("Emissão"), .width = 85},
                         {.field = QStringLiteral("DATA_VENCIMENTO"), .caption = QStringLiteral("Vencimento"), .width = 85},
                         {.field = QStringLiteral("VALOR"), .caption = QStringLiteral("Valor"), .width = 100},
                         {.field = QStringLiteral("VALOR_ABERTO"), .caption = QStringLiteral("Aberto"), .width = 100},
                         {.field = QStringLiteral("VALOR_LIQUIDADO"), .caption = QStringLiteral("Liquidado"), .width = 100}});
    DBGrid1->setDataSource(new DataSource(Q_VencimentosNotaEntrada, this));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    ClientLayout()->addWidget(DBGrid1, 1);
}

// Defaulted here because the header only forward-declares Query, and unique_ptr needs the complete
// type to delete it.
TF_Titulo_Pagar_Vencimentos_Notas_Entrada::~TF_Titulo_Pagar_Vencimentos_Notas_Entrada() = default;

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow()
{
    TF_Single_Form::FormShow();
    // Closing first makes a second show run the query again, so a note changed in between is
    // picked up.
    Q_VencimentosNotaEntrada->Close();
    Q_VencimentosNotaEntrada->Open();
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::Q_VencimentosNotaEntradaBeforeOpen()
{
    // Read at each opening rather than in the constructor, where the note is still 0.
    Q_VencimentosNotaEntrada->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setAsInteger(pb_Sequencial_Nota_Entrada);
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::Q_VencimentosNotaEntradaAfterOpen()
{
    // These names must match the select's columns; the last two are aliases of package function
    // results.
    for (const char* campo : {"VALOR", "VALOR_ABERTO", "VALOR_LIQUIDADO"})
        Q_VencimentosNotaEntrada->FieldByName(QLatin1String(campo)).DisplayFormat = QStringLiteral(",0.00");
}
