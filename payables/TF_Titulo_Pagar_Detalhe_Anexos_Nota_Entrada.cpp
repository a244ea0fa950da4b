/*
 * Lists a note's attachments and those of its related titles in one read-only grid, fed by a
 * single UNION ALL query, and opens the file whose name is clicked. TIPO says which attachment
 * table a row came from and ID_ANEXO holds its key there; the click handler needs both to choose
 * the opening routine. The constructor only sets the query's text, so SEQUENCIAL_NOTA_ENTRADA has
 * to be bound and the query opened before the grid has rows.
 */
#include "payables/TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"

#include "host/LibraryGlobals.h"
#include "payables/AnexosTituloPagar.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"

#include <QTableView>
#include <QVBoxLayout>

namespace {
// The note's own files, then those of its titles: the note's titles when it has no due-date rows and
// the title pays no cattle settlement, the titles of its due-date rows, the titles paying a settlement
// that includes the note.
constexpr auto kSqlAnexos =
    "SELECT 'N' TIPO, 'Nota Entrada' ORIGEM, A.DESCRICAO, A.NOME_ARQUIVO, A.ID_NOTA_ENTRADA_ANEXOS, "
    "A.SEQUENCIAL_NOTA_ENTRADA, A.ID_NOTA_ENTRADA_ANEXOS ID_ANEXO "
    "FROM KORVA_MAT.NOTA_ENTRADA_ANEXOS A WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA "
    "UNION ALL "
    "SELECT 'T' TIPO, 'Título' || ' - ' || T.NUMERO_TITULO ORIGEM, A.DESCRICAO, A.NOME_ARQUIVO, "
    "NULL ID_NOTA_ENTRADA_ANEXOS, T.SEQUENCIAL_NOTA_ENTRADA, A.ID_TITULO_PAGAR_ANEXOS ID_ANEXO "
    "FROM KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.TITULO_PAGAR_ANEXOS A "
    "WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA "
    "AND A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR "
    "AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA) "
    "AND NOT EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO F "
    "WHERE F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) "
    "UNION ALL "
    "SELECT 'T' TIPO, 'Título' || ' - ' || T.NUMERO_TITULO ORIGEM, A.DESCRICAO, A.NOME_ARQUIVO, "
    "NULL ID_NOTA_ENTRADA_ANEXOS, V.SEQUENCIAL_NOTA_ENTRADA, A.ID_TITULO_PAGAR_ANEXOS ID_ANEXO "
    "FROM KORVA_MAT.VENCIMENTOS_NOTA V, KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.TITULO_PAGAR_ANEXOS A "
    "WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA "
    "AND T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR "
    "AND A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR "
    "UNION ALL "
    "SELECT 'T' TIPO, 'Título' || ' - ' || T.NUMERO_TITULO ORIGEM, A.DESCRICAO, A.NOME_ARQUIVO, "
    "NULL ID_NOTA_ENTRADA_ANEXOS, AN.SEQUENCIAL_NOTA_ENTRADA, A.ID_TITULO_PAGAR_ANEXOS ID_ANEXO "
    "FROM KORVA_PEC.ACERTO_NOTA_FISCAL AN, KORVA_PEC.ACERTO AC, KORVA_PEC.ACERTO_FORMA_PAGAMENTO F, "
    "KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.TITULO_PAGAR_ANEXOS A "
    "WHERE AN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND AC.ID_ACERTO = AN.ID_ACERTO "
    "AND F.ID_ACERTO = AC.ID_ACERTO AND T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR "
    "AND A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR";
} // namespace

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QWidget* parent)
    : TF_Single_Form(parent)
{
    setCaption(QStringLiteral("Titulo Pagar Detalhe Anexos Nota Entrada"));
    resize(640, 320);
    // m_anexos owns the query; the public Q_NotaEntradaAnexos is a plain pointer to it and must
    // not be deleted.
    m_anexos = std::make_unique<Query>(&DataBase());
    Q_NotaEntradaAnexos = m_anexos.get();
    Q_NotaEntradaAnexos->Name = QStringLiteral("Q_NotaEntradaAnexos");
    // UNION ALL removes no duplicates. The two NOT EXISTS tests in the second part keep a title
    // listed there from coming back in the third or fourth part.
    Q_NotaEntradaAnexos->SQL.setText(QString::fromUtf8(kSqlAnexos));
    cxGridAnexos = new DBGrid;
    cxGridAnexos->addColumns({{.field = QStringLiteral("ORIGEM"), .caption = QStringLiteral("Origem"), .width = 170},
                              {.field = QStringLiteral("DESCRICAO"), .caption = QStringLiteral("Descrição"), .width = 240},
                              {.field = QStringLiteral("NOME_ARQUIVO"), .caption = QStringLiteral("Arquivo"), .width = 190}});
    cxGridAnexos->setDataSource(new DataSource(Q_NotaEntradaAnexos, this));
    cxGridAnexos->setReadOnly(true);
    cxGridAnexos->setRowSelect(true);
    ClientLayout()->addWidget(cxGridAnexos, 1);
    connect(cxGridAnexos->View(), &QTableView::clicked, this, guarded([this](const QModelIndex& indice) {
                // Column 2 is NOME_ARQUIVO, the third entry given to addColumns; clicks on ORIGEM
                // (0) or DESCRICAO (1) open nothing. A change in the column order has to be
                // matched here.
                if (indice.column() == 2)
                    cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick();
            }));
}

// Defined here because the header only forward-declares Query, and unique_ptr needs the complete
// type to delete it.
TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::~TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada() = default;

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick()
{
    if (!Q_NotaEntradaAnexos->Active() || Q_NotaEntradaAnexos->IsEmpty())
        return;
    // The key alone is ambiguous: 57 can be a note's attachment and also a title's, since the two
    // come from different tables.
    const qint64 id = Q_NotaEntradaAnexos->FieldByName(QStringLiteral("ID_ANEXO")).AsInteger();
    // The query yields only 'N' and 'T', so the other branch is for the titles' files.
    if (Q_NotaEntradaAnexos->FieldByName(QStringLiteral("TIPO")).AsString() == QLatin1String("N"))
        AbreAnexoNotaEntrada(DataBase(), id);
    else
        AbreAnexoTitulo(DataBase(), id);
}
