/*
 * Prints the receipt window's Q_Baixa as it stands, so the caller has to run the search before.
 * The loop moves the window's own cursor and leaves it past the last row.
 */
#include "hostsim/DemoJanelaRecebimento.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DBText.h"
#include "receivables/TF_Recebimento_Titulo.h"

#include <QComboBox>

namespace DemoJanelaRecebimento {

void listaLiquidados(TF_Recebimento_Titulo& j, QTextStream& out, const char* titulo,
                     const std::function<void(const QStringList& linha)>& depoisDaLinha)
{
    out << "  " << titulo << " (" << j.AdrockDateTimeEdit1->text() << " a " << j.AdrockDateTimeEdit2->text() << ", "
        << j.DBLookupComboBox2->currentText() << "):" << Qt::endl;
    Query& q = *j.Q_Baixa;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList l;
        for (const char* campo : {"DATA", "CODIGO_TIPO_BAIXA", "ESPECIE", "DOCUMENTO", "DESCRICAO_HISTORICO", "VALOR"})
            l << q.FieldByName(QLatin1String(campo)).DisplayText();
        out << "    " << l.join(QLatin1Char('\t')) << Qt::endl;
        // Calling an empty std::function would throw. The callback runs with the cursor on the
        // printed row and must leave it there, as Next goes on from it.
        if (depoisDaLinha)
            depoisDaLinha(l);
    }
    out << "    Valor Total " << j.DBText_Valor_Total->text() << ", Quantidade " << j.DBText_Quantidade->text() << Qt::endl;
}

} // namespace DemoJanelaRecebimento
