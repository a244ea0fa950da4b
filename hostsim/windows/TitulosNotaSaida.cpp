/*
 * Writes the statement that lists the open titles of the selected invoices, with client, company
 * and collection data on each row.
 */
#include "hostsim/windows/TitulosNotaSaida.h"

#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

// Only prepares q: the caller fills korva.clausula_in under key 0, binds :numero_primeiro_boleto
// when primeiro is left at its default, and opens it.
void preparaTitulosNotaSaida(Query& q, const QString& primeiro)
{
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(u"select t.sequencial_titulo_receber, "_s + primeiro + u" numero_primeiro_boleto,"_s);
    q.SQL.Add(u"       t.data_vencimento, t.data_emissao, t.numero_titulo, t.valor,"_s);
    q.SQL.Add(u"       t.desconto valor_desconto, t.data_desconto, t.mora_diaria,"_s);
    // A null or zero valor gives a rate of 0 instead of a division by zero; a mora_diaria of 2 on
    // a valor of 1000 gives 0.002.
    q.SQL.Add(u"       decode(nvl(t.valor, 0), 0, 0, t.mora_diaria / t.valor) mora,"_s);
    q.SQL.Add(u"       ec.valor_minimo_boleto, ec.taxa_adicional, emp.cgc cnpj,"_s);
    q.SQL.Add(u"       cli.razao_social || ' - ' || cli.cgc nome_cgc_cliente, cli.razao_social, cli.cgc cnpj_cliente,"_s);
    q.SQL.Add(u"       cli.endereco, cli.bairro, cli.cep, cli.cidade, cli.uf,"_s);
    q.SQL.Add(u"       t.codigo_cliente || '/' || t.codigo_representante codigo_cliente_representante,"_s);
    q.SQL.Add(u"       t.codigo_cliente, t.codigo_representante, ec.descricao observacao_especie"_s);
    q.SQL.Add(u"  from korva_fin.titulo_receber t, korva_fin.cliente cli, korva_fin.especie_cobranca ec,"_s);
    q.SQL.Add(u"       korva_fis.empresa emp"_s);
    q.SQL.Add(u" where cli.codigo_cliente = t.codigo_cliente"_s);
    // The outer joins keep titles without a collection kind or company; their columns come back
    // null.
    q.SQL.Add(u"   and ec.id_especie_cobranca (+) = t.id_especie_cobranca"_s);
    q.SQL.Add(u"   and emp.codigo_empresa (+) = t.codigo_empresa"_s);
    q.SQL.Add(u"   and t.data_baixa is null"_s);
    q.SQL.Add(u"   and t.sequencial_nota_saida in (select numero from korva.clausula_in where chave = 0)"_s);
    q.SQL.Add(u" order by t.sequencial_titulo_receber"_s);
}
