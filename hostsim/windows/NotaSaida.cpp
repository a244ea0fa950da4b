#include "hostsim/windows/NotaSaida.h"

using namespace Qt::StringLiterals;

namespace {

// The duplicatas of invoices: one row per open title; titles join their invoice directly (base)
// or through the invoice's load list (alternate). Both end inside their WHERE clause, so that
// the printer can add its own conditions.
QString duplicatas(const QString& juncaoTitulo)
{
    return u"select nf.sequencial_nota_saida, nf.nota_saida, nf.data_emissao, t.sequencial_titulo_receber,\n"
           "       t.valor, t.numero_titulo, t.data_vencimento, cli.razao_social, cli.endereco,\n"
           "       cli.cidade descricao, cli.uf, cli.cep, cli.cgc, cli.inscricao_estadual\n"
           "  from korva_mat.nota_saida nf, korva_fin.titulo_receber t, korva_fin.cliente cli\n"
           " where "_s + juncaoTitulo + u"\n   and cli.codigo_cliente = nf.codigo_cliente\n   and t.data_baixa is null"_s;
}

} // namespace

NotaSaida::NotaSaida(Database* db, QWidget* parent) : TF_Nota_Saida(db, parent)
{
    SQL_Duplicata = duplicatas(u"t.sequencial_nota_saida = nf.sequencial_nota_saida"_s);
    Q_Duplicata->SQL.setText(SQL_Duplicata);
    Q_Duplicata_Romaneio->SQL.setText(duplicatas(u"t.sequencial_romaneio = nf.sequencial_romaneio"_s));
    Q_Verifica_Romaneio->SQL.setText(u"select count(*) quantidade from korva_fin.titulo_receber\n"
                                     " where sequencial_romaneio = :SEQUENCIAL_ROMANEIO and data_baixa is null"_s);
    Q_Nota_Saida->SQL.setText(u"select * from korva_mat.nota_saida where sequencial_nota_saida = :sequencial_nota_saida"_s);
}

void NotaSaida::posiciona(double sequencialNotaSaida)
{
    Q_Nota_Saida->Close();
    Q_Nota_Saida->ParamByName(u"sequencial_nota_saida"_s).setAsFloat(sequencialNotaSaida);
    Q_Nota_Saida->Open();
}
