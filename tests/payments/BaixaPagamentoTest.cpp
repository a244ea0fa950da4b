#include "tests/payments/BaixaPagamentoTest.h"

#include "payments/TF_Pagamento_Titulo_Novo_Baixa.h"
#include "platform/ui/SpeedButton.h"

#include <QLineEdit>

void BaixaPagamentoTest::SetUp()
{
    PagamentoTituloTest::SetUp();
    exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA) VALUES (3, 'Euro', '€', ',0.00')"_s);
    exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Banco Itaú')"_s);
    exec(u"INSERT INTO KORVA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA, NOME, SEQUENCIAL_AGENCIA) VALUES (341, 1500, 'Centro', 1)"_s);
    exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_AGENCIA, "
         "SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME_CONTA, CODIGO_INDICE, ATIVA) VALUES "
         "(1, 1, 341, 1500, 1, '1234', 'Movimento', 1, 'S'), (2, 1, 341, 1500, 1, '5678', 'Conta dólar', 2, 'S'), "
         "(3, 1, 341, 1500, 1, '9012', 'Conta euro', 3, 'S'), (4, 1, 341, 1500, 1, '3456', 'Encerrada', 1, 'N')"_s);
    exec(u"INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO, SOLICITA_VENCIMENTO) VALUES "
         "('CHE', 'Cheque', 'D', 0), ('PRE', 'Cheque pré-datado', 'D', 1), ('DEP', 'Depósito', 'C', 0), ('DEM', 'Demonstrativo', 'M', 0)"_s);
    exec(u"INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO, "
         "GERA_CREDITO_INDEFINIDO, PERMITE_ALTERAR_ESPECIE) VALUES (10, 'Pagamento a fornecedor', 'CHE', 0, 1), "
         "(11, 'Depósito recebido', 'DEP', 0, 1), (12, 'Crédito indefinido', 'CHE', 1, 1), (13, 'Pagamento travado', 'CHE', 0, 0)"_s);
    exec(u"INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (5, 'Banco', 'B', 1), "
         "(6, 'Desconto em folha', 'F', 1)"_s);
}

TF_Pagamento_Titulo_Novo& BaixaPagamentoTest::abreComTitulos(const QString& tipo)
{
    abre();
    janela->DateEdit3->setDate(kQuarta);
    periodo(kQuarta.addDays(-40), kQuarta.addDays(40));
    janela->Edit2->setText(tipo);
    janela->Edit2Exit();
    return *janela;
}

void BaixaPagamentoTest::marca(std::initializer_list<int> chaves)
{
    Query& q = *janela->Q_Titulo_Aberto;
    for (int k : chaves) {
        ASSERT_TRUE(q.Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, k)) << k;
        q.Edit();
        q.FieldByName(u"SELECIONADO"_s).setAsInteger(1);
        q.Post();
    }
}

bool BaixaPagamentoTest::baixa(const std::function<void(TF_Pagamento_Titulo_Novo_Baixa&)>& acao)
{
    bool abriu = false;
    whenModal([&](QWidget* w) {
        abriu = true;
        auto* dialogo = qobject_cast<TF_Pagamento_Titulo_Novo_Baixa*>(w);
        if (!dialogo) {
            ADD_FAILURE() << "outra janela modal: " << w->metaObject()->className();
            w->close();
            return;
        }
        try {
            acao(*dialogo);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "exceção no diálogo: " << e.what();
        }
        if (dialogo->isVisible()) {
            ADD_FAILURE() << "o diálogo ficou aberto";
            dialogo->close();
        }
    });
    const bool ok = roda([&] { janela->SpeedButton3Click(); });
    return ok && abriu;
}

bool BaixaPagamentoTest::tenta(const std::function<void()>& handler)
{
    return roda(handler);
}
