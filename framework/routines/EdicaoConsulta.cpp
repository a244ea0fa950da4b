/*
 * Rewrites a query's statement text and decides whether its current row differs from what was
 * loaded. Blocks are switched by exchanging their markers and colons in a string copy, with
 * SubstituiTexto doing each replacement. The row check walks the data fields and stops at the
 * first one changed, by rules that depend on the dataset's state.
 */
#include "framework/routines/EdicaoConsulta.h"

#include "platform/db/Query.h"

#include <QDateTime>

namespace {

struct Marcadores
{
    QString inicio;
    QString fim;
};

Marcadores ativo(const QString& bloco)
{
    return {.inicio = QStringLiteral("/*") + bloco + QStringLiteral("(I)*/"),
            .fim = QStringLiteral("/*") + bloco + QStringLiteral("(F)*/")};
}

// The opening marker leaves its comment open and only the closing one ends it; that is what takes
// the text between them out of the statement.
Marcadores inativo(const QString& bloco)
{
    return {.inicio = QStringLiteral("/*") + bloco + QStringLiteral("(R)"), .fim = bloco + QStringLiteral("(R)*/")};
}

QString alternaBloco(QString texto, const QString& bloco, bool ativar)
{
    const Marcadores de = ativar ? inativo(bloco) : ativo(bloco);
    const Marcadores para = ativar ? ativo(bloco) : inativo(bloco);
    for (;;) {
        const qsizetype inicio = texto.indexOf(de.inicio);
        if (inicio < 0)
            break;
        // The end is looked for after the start, so a stray end marker before it cannot loop forever.
        const qsizetype fim = texto.indexOf(de.fim, inicio + de.inicio.size());
        if (fim < 0)
            break;
        const qsizetype depois = fim + de.fim.size();
        QString trecho = texto.mid(inicio, depois - inicio);
        trecho = SubstituiTexto(trecho, de.inicio, para.inicio);
        trecho = SubstituiTexto(trecho, de.fim, para.fim);
        // Every colon of the block is doubled or halved, also one inside a literal: 'HH24:MI'
        // becomes 'HH24::MI' and returns unchanged when the block is switched on again.
        trecho = ativar ? SubstituiTexto(trecho, QStringLiteral("::"), QStringLiteral(":"))
                        : SubstituiTexto(trecho, QStringLiteral(":"), QStringLiteral("::"));
        texto = texto.left(inicio) + trecho + texto.mid(depois);
    }
    return texto;
}

QString textoDoValor(const QVariant& v)
{
    // Null and empty text both give an empty result, so going from one to the other is no change
    // in edit state.
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(Qt::ISODateWithMs);
    return v.toString();
}

bool campoAlterado(const Field& campo, DataSetState estado)
{
    // Blobs are compared as values, since bytes turned into text could hide a difference.
    if (campo.DataType == FieldType::Blob) {
        if (estado == dsInsert)
            return !campo.IsNull();
        return estado == dsEdit && campo.Value() != campo.OldValue();
    }
    if (estado == dsEdit)
        return textoDoValor(campo.Value()) != textoDoValor(campo.OldValue());
    if (estado == dsInsert)
        return !campo.IsNull();
    return false;
}

} // namespace

void AtivaBlocosSQL(Query& consulta, const QStringList& blocos, bool ativar)
{
    QString texto = consulta.SQL.Text();
    for (const QString& bloco : blocos)
        texto = alternaBloco(texto, bloco, ativar);
    // Stored once after all blocks are done, so the query never receives a half-switched
    // statement.
    consulta.SQL.setText(texto);
}

void SubstituiSQL(Query& consulta, const QString& antigo, const QString& novo)
{
    consulta.SQL.BeginUpdate();
    for (int i = 0; i < consulta.SQL.Count(); ++i)
        consulta.SQL.setStrings(i, SubstituiTexto(consulta.SQL.Strings(i), antigo, novo));
    consulta.SQL.EndUpdate();
}

QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo)
{
    // With an empty search text QString::replace would insert novo around every character.
    if (antigo.isEmpty())
        return texto;
    // QString::replace continues after each replacement, so the new text is never searched again.
    return QString(texto).replace(antigo, novo, Qt::CaseSensitive);
}

bool RegistroAlterado(const DataSet* consulta)
{
    // An empty dataset passes only in insert state, so that the first record being typed in is
    // still examined.
    if (!consulta || !consulta->Active() || (consulta->IsEmpty() && consulta->State() != dsInsert))
        return false;
    const DataSetState estado = consulta->State();
    for (int i = 0; i < consulta->FieldCount(); ++i) {
        const Field& campo = consulta->Fields(i);
        // Calculated and lookup fields follow the data fields; only what the row holds counts.
        if (campo.Kind != FieldKind::Data)
            continue;
        if (campoAlterado(campo, estado))
            return true;
    }
    return false;
}
