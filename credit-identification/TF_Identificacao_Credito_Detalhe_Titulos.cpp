// The "Títulos" tab of the identification of one credit.
#include "credit-identification/TF_Identificacao_Credito_Detalhe.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/TabSheet.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The identified titles of the credit's bank movement, as the frame of the window reads them.
constexpr auto kSqlTitulo = R"(SELECT /*PRG # 6359*/ r.id_recebimento_titulo, r.sequencial_titulo_receber, r.valor_liquido,
       t.codigo_cliente, t.codigo_cedente, ci.id_credito_identificado
  FROM KORVA_FIN.RECEBIMENTO_TITULO r, KORVA_FIN.CREDITO_IDENTIFICADO ci, KORVA_FIN.TITULO_RECEBER t
 WHERE ci.id_recebimento_titulo = r.id_recebimento_titulo
   AND t.sequencial_titulo_receber = r.sequencial_titulo_receber
   AND r.sequencial_movimento_bancario = :sequencial_movimento_bancario
 ORDER BY r.id_recebimento_titulo)";

} // namespace

void TF_Identificacao_Credito_Detalhe::criaAbaTitulos()
{
    Q_Titulo = NovaConsulta(u"Q_Titulo"_s, kSqlTitulo);
    DS_Titulo = new DataSource(Q_Titulo, this);
    DataIdentificacaoTitulo = new DateEdit;
    DataIdentificacaoTitulo->setFixedWidth(100);
    auto* l = new QVBoxLayout(TabTitulos);
    l->addWidget(DataIdentificacaoTitulo);
    l->addStretch(1);
}

void TF_Identificacao_Credito_Detalhe::iniciaAbaTitulos()
{
}
