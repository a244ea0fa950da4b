/*
 * Builds the text and parameters of a search for open, approved titles that may belong to a
 * credit. A reference client, taken from an advance credit or from the first identified title,
 * decides which members are joined by UNION; without one a single member lists every such title.
 * An outer query then adds the sales order references and the column headings. Nothing is executed
 * here: the caller receives the SQL together with the values for its parameters.
 */
#include "credit-identification/PesquisaTitulosCredito.h"

#include <QStringList>

namespace {

// Lines end in CR LF: a comment line must end where the database sees a line end.
const QString kLinha = QStringLiteral("\r\n");

// One member of the union: the open approved titles with their currency and client. Every member
// has these columns under these aliases.
QString membro(const QString& comentario, const QString& condicao)
{
    // The "--" comment comes first and the line break of the join ends it; without that break it
    // would swallow the SELECT. The condition continues the WHERE, so it must be empty or start
    // with AND. Since the members have equal columns, UNION lists a title found by several of them
    // once.
    return QStringList{
        comentario,
        QStringLiteral("SELECT t.sequencial_titulo_receber chave, SUBSTR(t.numero_titulo, 1, 20) numero_titulo,"),
        QStringLiteral("       (SELECT MAX(i.id_ordem_venda)"),
        QStringLiteral("          FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER rt, KORVA_VEN.CONTAINER_PRODUTO cp,"),
        QStringLiteral("               KORVA_VEN.CONTAINER co, KORVA_VEN.INVOICE i"),
        QStringLiteral("         WHERE rt.sequencial_titulo_receber = t.sequencial_titulo_receber"),
        QStringLiteral("           AND cp.sequencial_pedido = rt.sequencial_pedido"),
        QStringLiteral("           AND co.id_container = cp.id_container"),
        QStringLiteral("           AND i.id_invoice = co.id_invoice) ordem_venda,"),
        QStringLiteral("       t.numero_titulo_banco, ind.cifra moeda, t.valor, t.valor_recebido, t.codigo_cliente cliente,"),
        QStringLiteral("       c.razao_social, t.data_emissao, t.data_vencimento, t.data_vencimento_original"),
        QStringLiteral("  FROM KORVA_FIN.TITULO_RECEBER t, KORVA_FIN.INDICE ind, KORVA_FIN.CLIENTE c"),
        QStringLiteral(" WHERE t.data_baixa IS NULL"),
        QStringLiteral("   AND nvl(t.situacao_aprovacao,'A') = 'A'"),
        QStringLiteral("   AND ind.codigo_indice = t.codigo_indice"),
        QStringLiteral("   AND c.codigo_cliente = t.codigo_cliente"),
        condicao,
    }
        .join(kLinha);
}

} // namespace

PesquisaTitulosCredito MontaPesquisaTitulosCredito(bool adiantamento, const QString& cliente, qint64 primeiraIdentificacao)
{
    // The two cases exclude each other. An advance credit with an empty client lists every title
    // even if primeiraIdentificacao is 500; a credit that is not an advance ignores cliente and
    // follows 500, or lists every title when the value is 0.
    const bool porCliente = adiantamento && !cliente.isEmpty();
    const bool porPrimeira = !adiantamento && primeiraIdentificacao > 0;
    QStringList membros;
    PesquisaTitulosCredito r;
    if (!porCliente && !porPrimeira) {
        membros << membro(QStringLiteral("-- every open title (no client to follow)"), QString());
    } else {
        // The reference client: the advance credit's client, or the first identified title's.
        const QString x = porCliente ? QStringLiteral(":C") : QStringLiteral(":F");
        // The clients that share the reference client's head office, itself included. It is empty
        // when that client has no cgc_matriz, which is why the member below also tests
        // t.codigo_cliente = :C directly.
        const QString rede = QStringLiteral("(SELECT r.codigo_cliente FROM KORVA_FIN.CLIENTE r, KORVA_FIN.CLIENTE m"
                                            " WHERE m.codigo_cliente = %1 AND m.cgc_matriz IS NOT NULL"
                                            " AND r.cgc_matriz = m.cgc_matriz)")
                                 .arg(x);
        // With client 7, 8 in its network and no first identification (0), a title of 8 assigned
        // by 3 fails the second group of this condition; the network member that follows brings it
        // in.
        if (porCliente)
            membros << membro(QStringLiteral("-- titles of the client or its network, of the client, assigned by it or "
                                             "by the client of the first identification"),
                              QStringLiteral("   AND (t.codigo_cliente = :C OR t.codigo_cliente IN %1)\r\n"
                                             "   AND (:C = 0 OR t.codigo_cliente = :C OR t.codigo_cliente = :F"
                                             " OR t.codigo_cedente = :F OR t.codigo_cedente = :C)")
                                  .arg(rede));
        else
            membros << membro(QStringLiteral("-- titles of the client of the first identification or assigned by it"),
                              QStringLiteral("   AND (t.codigo_cliente = :F OR t.codigo_cedente = :F)"));
        // A reference client without cgc_matriz makes this comparison null, so the member then
        // adds nothing.
        membros << membro(QStringLiteral("-- titles of the clients of the reference client's network"),
                          QStringLiteral("   AND c.cgc_matriz = (SELECT m.cgc_matriz FROM KORVA_FIN.CLIENTE m"
                                         " WHERE m.codigo_cliente = %1)")
                              .arg(x));
        // Here the assignor is followed, whoever the title's client is. If 7 is the reference, 8
        // shares its head office and 8 owns some title, then open titles assigned by 8 are listed.
        // The inner title may be settled already; only the outer one must be open.
        membros << membro(QStringLiteral("-- titles assigned by a client that owns a title and shares a head office "
                                         "with the reference client or with a title the reference client assigned"),
                          QStringLiteral("   AND t.codigo_cedente IN (SELECT c2.codigo_cliente"
                                         " FROM KORVA_FIN.TITULO_RECEBER a, KORVA_FIN.CLIENTE c2, KORVA_FIN.CLIENTE c1"
                                         " WHERE c2.codigo_cliente = a.codigo_cliente AND c2.cgc_matriz IS NOT NULL"
                                         " AND c1.cgc_matriz = c2.cgc_matriz"
                                         " AND (c1.codigo_cliente = %1 OR a.codigo_cedente = %1))")
                              .arg(x));
        // :C occurs in the text only in this case, so it is bound only here. A client that is not
        // a number becomes 0.
        if (porCliente)
            r.params.insert(QStringLiteral("C"), cliente.toLongLong());
        // Both cases use :F in their first member, so it is bound in either, also when it is 0.
        r.params.insert(QStringLiteral("F"), primeiraIdentificacao);
    }
    // The references are looked up outside the union, after duplicates are gone. The quoted
    // aliases are case-sensitive and must be used exactly as written. There is no ORDER BY, so the
    // order of the rows is not fixed.
    r.sql = QStringList{
        QStringLiteral("SELECT /*PRG # 6359*/ TMP.chave \"Chave\", TMP.numero_titulo \"Número Título\","),
        QStringLiteral("       TMP.ordem_venda \"Ordem Venda\","),
        QStringLiteral("       (SELECT MAX(ov.numero_referencia_frigorifico) FROM KORVA_VEN.ORDEM_VENDA ov"),
        QStringLiteral("         WHERE ov.numero_ordem_venda = TMP.ordem_venda) \"No. Referência Frigorifico\","),
        QStringLiteral("       (SELECT MAX(ov.numero_referencia_cliente) FROM KORVA_VEN.ORDEM_VENDA ov"),
        QStringLiteral("         WHERE ov.numero_ordem_venda = TMP.ordem_venda) \"No. Referência Cliente\","),
        QStringLiteral("       TMP.numero_titulo_banco \"Número Título Banco\", TMP.moeda \"Moeda\", TMP.valor \"Valor\","),
        QStringLiteral("       TMP.valor_recebido \"Valor Recebido\", TMP.cliente \"Cliente\", TMP.razao_social \"Razão Social\","),
        QStringLiteral("       TMP.data_emissao \"Data Emissão\", TMP.data_vencimento \"Data Vencimento\","),
        QStringLiteral("       TMP.data_vencimento_original \"Vencimento Original\""),
        QStringLiteral("  FROM ("),
        membros.join(QStringLiteral("\r\nUNION\r\n")),
        QStringLiteral("       ) TMP"),
    }
                .join(kLinha);
    return r;
}
