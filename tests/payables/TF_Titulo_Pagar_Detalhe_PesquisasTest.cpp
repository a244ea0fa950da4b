// The code fields of the payable-title detail window: each search lists only what the field may
// take and writes the choice; leaving a field checks and completes it.
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "framework/search/SearchDialog.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TabSheet.h"
#include "platform/ui/SpeedButton.h"
#include "tests/payables/RespostaPesquisa.h"
#include "tests/payables/TituloPagarTest.h"

#include <QLabel>
#include <QLineEdit>

namespace {

class PesquisasTituloTest : public TituloPagarTest
{
protected:
    void SetUp() override
    {
        TituloPagarTest::SetUp();
        // With the academic module, so that enrolment titles show their field.
        exec(u"UPDATE KORVA.CONFIG_KORVA SET UTILIZA_ACADEMICO = 1"_s);
        registro = std::make_unique<TF_Titulo_Pagar>();
        F_Titulo_Pagar = registro.get();
        Q = registro->Q_TituloPagar;
        d = F_Titulo_Pagar_Detalhe;
        exec(u"INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dólar', 'US$')"_s);
        exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Banco Exemplo')"_s);
        exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco do Brasil')"_s);
        exec(u"INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, SITUACAO, ID_ENTIDADE, RAZAO_SOCIAL) "
             "VALUES (50, 'I', 100, 'Inativo')"_s);
        exec(u"INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, SITUACAO, ID_ENTIDADE, RAZAO_SOCIAL) "
             "VALUES (60, 'A', 999, 'Sem Entidade')"_s);
        // Contracts: type 1 may carry titles (its titles' supplier 20), type 2 may not.
        exec(u"INSERT INTO KORVA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, TIPO, CODIGO_FORNECEDOR_TIT) VALUES (1, 'FO', 20)"_s);
        exec(u"INSERT INTO KORVA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, TIPO) VALUES (2, 'XX')"_s);
        for (const auto& [id, tipo, fornecedor] : {std::tuple{7, 1, QVariant(10)}, {8, 1, QVariant()}, {9, 1, QVariant(20)},
                                                   {6, 2, QVariant(10)}})
            exec(u"INSERT INTO KORVA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR, CODIGO_EMPRESA) "
                 "VALUES (:I, :T, :F, 1)"_s,
                 {{u"I"_s, id}, {u"T"_s, tipo}, {u"F"_s, fornecedor}});
        // Enrolments of a course of company 1 and of company 2.
        exec(u"INSERT INTO KORVA_ACAD.CURSO (ID_CURSO, CODIGO_EMPRESA) VALUES (1, 1)"_s);
        exec(u"INSERT INTO KORVA_ACAD.CURSO (ID_CURSO, CODIGO_EMPRESA) VALUES (2, 2)"_s);
        exec(u"INSERT INTO KORVA_ACAD.SERIE (ID_SERIE, ID_CURSO) VALUES (1, 1)"_s);
        exec(u"INSERT INTO KORVA_ACAD.SERIE (ID_SERIE, ID_CURSO) VALUES (2, 2)"_s);
        exec(u"INSERT INTO KORVA_ACAD.PESSOA (ID_PESSOA, NOME) VALUES (5, 'Aluno A')"_s);
        exec(u"INSERT INTO KORVA_ACAD.MATRICULA (ID_MATRICULA, ID_SERIE, ID_PESSOA_MATRICULADA, ANO) VALUES (70, 1, 5, 2026)"_s);
        exec(u"INSERT INTO KORVA_ACAD.MATRICULA (ID_MATRICULA, ID_SERIE, ID_PESSOA_MATRICULADA, ANO) VALUES (71, 2, 5, 2026)"_s);
        // Supplier 10 (entity 100) holds a favoured account of supplier 20 (entity 200).
        exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
             "ID_ENTIDADE_FAVORECIDO, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, TIPO_PESSOA_FAVORECIDO) "
             "VALUES (1, 100, 200, 341, 1234, '5', '98765', '0', 'F')"_s);
        exec(u"INSERT INTO KORVA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (3, 'Rateio Fazendas')"_s);
        novoTitulo(); // company 1, supplier 10
        d->MainTable = Q;
    }

    /// Answers the next search as a clerk would: the values of column listado are kept, then the row
    /// whose column escolha holds valor is chosen (a null valor cancels).
    void responde(const QString& listado, const QString& escolha, const QVariant& valor)
    {
        whenModal(RespostaPesquisa(listados, listado, escolha, valor));
    }

    Field& f(const char* nome) { return Q->FieldByName(QLatin1String(nome)); }

    TF_Titulo_Pagar_Detalhe* d = nullptr;
    QStringList listados;
};

// Every search offers only what its field may take, writes the chosen value and completes the field.
TEST_F(PesquisasTituloTest, EachSearchListsWhatTheFieldMayTakeAndFillsIt)
{
    permiteEspecies({1, 3});
    struct Caso
    {
        const char* nome;
        SpeedButton* botao;
        QString listado;
        QStringList esperados;
        QString escolha;
        QVariant valor;
        const char* campo;
        QVariant gravado;
        const char* completado = nullptr;
        QVariant completo = {};
        /// The origin that shows the field, when it is shown only for one.
        QString origem = {};
        /// The tab the field is on, when not the first.
        TabSheet* aba = nullptr;
    };
    const Caso casos[] = {
        {"permitted companies", d->b_Empresa, u"Código Empresa"_s, {u"1"_s, u"2"_s, u"3"_s}, u"Código Empresa"_s, 2,
         "CODIGO_EMPRESA", 2, "RAZAO_SOCIAL_EMPRESA", u"Empresa 2"_s},
        {"permitted local companies", d->B_Local, u"Código Empresa"_s, {u"1"_s, u"2"_s, u"3"_s}, u"Código Empresa"_s, 3,
         "CODIGO_EMPRESA_LOCAL", 3, "RAZAO_SOCIAL_LOCAL", u"Empresa 3"_s},
        {"the user's species by description", d->B_Especie, u"Descrição"_s, {u"Espécie DUP"_s, u"Espécie NF"_s},
         u"Código"_s, u"DUP"_s, "CODIGO_ESPECIE", u"DUP"_s, "DESCRICAO_ESPECIE_TITULO", u"Espécie DUP"_s},
        {"banks", d->b_Banco, u"Código"_s, {u"341"_s, u"1"_s}, u"Código"_s, 341, "CODIGO_BANCO", 341, "NOME_BANCO",
         u"Banco Exemplo"_s},
        {"currencies", d->b_indice, u"Código"_s, {u"1"_s, u"2"_s}, u"Código"_s, 2, "CODIGO_INDICE", 2, "DESCRICAO_INDICE",
         u"Dólar"_s},
        {"contracts of the supplier or of none", d->B_Contrato, u"Contrato"_s, {u"7"_s, u"8"_s}, u"Contrato"_s, 8,
         "ID_CONTRATO", 8, nullptr, {}, u"T"_s},
        {"enrolments of the courses of the title's company (now 2)", d->b_Matricula, u"Matricula"_s, {u"71"_s},
         u"Matricula"_s, 71, "DOCUMENTO", u"71"_s, nullptr, {}, u"C"_s},
        {"favoured accounts of the supplier", d->btnFavorecido, u"Código"_s, {u"20"_s}, u"Código"_s, 20,
         "CODIGO_FAVORECIDO", 20, "RAZAO_FAVORECIDO", u"Fornecedor B"_s, {}, d->tbFavorecido},
        {"active suppliers with an entity", d->b_Fornecedor, u"Código"_s, {u"10"_s, u"20"_s}, u"Código"_s, 20,
         "CODIGO_FORNECEDOR", 20, "RAZAO_SOCIAL_FORNECEDOR", u"Fornecedor B"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (!c.origem.isEmpty())
            f("ORIGEM").setAsString(c.origem);
        d->PageControl1->setActivePage(c.aba ? c.aba : d->TabSheet1);
        // A cancelled search changes nothing.
        const QVariant antes = f(c.campo).Value();
        responde(c.listado, c.escolha, QVariant());
        c.botao->Click();
        ASSERT_TRUE(modalActionsDone());
        EXPECT_EQ(f(c.campo).Value(), antes);

        responde(c.listado, c.escolha, c.valor);
        c.botao->Click();
        ASSERT_TRUE(modalActionsDone());
        EXPECT_EQ(listados, c.esperados);
        EXPECT_EQ(f(c.campo).AsString(), c.gravado.toString());
        if (c.completado) {
            EXPECT_EQ(f(c.completado).AsString(), c.completo.toString());
        }
    }
    EXPECT_TRUE(dialogs->shown().isEmpty()) << "no message on the way";

    // The distribution table's search (unified chart of accounts) fills the table field and its description.
    d->Panel12->show();
    d->PageControl1->setActivePage(d->TabSheet2);
    responde(u"Descrição"_s, u"Tabela"_s, 3);
    d->SpeedButton4->Click();
    EXPECT_EQ(listados, QStringList{u"Rateio Fazendas"_s});
    EXPECT_EQ(d->Edit2->text(), u"3"_s);
    EXPECT_EQ(d->Label44->text(), u"Rateio Fazendas"_s);

    // The favoured search needs the supplier first.
    d->PageControl1->setActivePage(d->tbFavorecido);
    f("CODIGO_FORNECEDOR").Clear();
    refuseModal();
    dialogs->queue(DialogButton::Ok);
    d->btnFavorecido->Click();
    EXPECT_EQ(dialogs->shownTexts().last(), u"Informe o Fornecedor!"_s);
    Q->Cancel();
}

// Leaving the code fields: companies must be permitted, the species the user's, the contract the
// supplier's; the original due date fills an empty due date only; names follow the codes.
TEST_F(PesquisasTituloTest, FieldExitsCheckAndComplete)
{
    f("CODIGO_EMPRESA").setAsInteger(9);
    try {
        d->DBEdit20Exit();
        ADD_FAILURE() << "company 9 is not permitted";
    } catch (const KorvaError& e) {
        EXPECT_EQ(e.message(), u"Empresa não permitida!"_s);
    }
    f("CODIGO_EMPRESA_LOCAL").setAsInteger(9);
    EXPECT_THROW(d->DBEdit13Exit(), KorvaError);
    f("CODIGO_EMPRESA_LOCAL").setAsInteger(2);
    d->DBEdit13Exit();
    EXPECT_EQ(f("RAZAO_SOCIAL_LOCAL").AsString(), u"Empresa 2"_s);

    permiteEspecies({1});
    const struct
    {
        QString especie;
        QString descricao;
    } especies[] = {{u"NF"_s, u"Espécie NF"_s}, {u"DUP"_s, QString()}, {QString(), QString()}};
    for (const auto& e : especies) {
        SCOPED_TRACE(e.especie.toStdString());
        f("CODIGO_ESPECIE").setAsString(e.especie);
        if (e.descricao.isEmpty()) {
            dialogs->queue(DialogButton::Ok);
            EXPECT_THROW(d->DBEdit15Exit(), SilentAbort);
            EXPECT_EQ(dialogs->shownTexts().last(), u"Espécie de título não permitida para o usuário! Por favor, verifique!"_s);
            EXPECT_TRUE(f("CODIGO_ESPECIE").IsNull()) << "a species the user may not use is cleared";
        } else {
            d->DBEdit15Exit();
        }
        EXPECT_EQ(f("DESCRICAO_ESPECIE_TITULO").AsString(), e.descricao);
    }

    f("CODIGO_BANCO").setAsInteger(1);
    d->DBEdit10Exit();
    EXPECT_EQ(f("NOME_BANCO").AsString(), u"Banco do Brasil"_s);

    // Contracts are checked only for contract titles: the supplier's, one of no supplier, not another's.
    f("ORIGEM").setAsString(u"T"_s);
    for (const auto& [contrato, aceito] : {std::pair{7, true}, {8, true}, {9, false}, {6, false}}) {
        SCOPED_TRACE(contrato);
        f("ID_CONTRATO").setAsInteger(contrato);
        if (aceito) {
            EXPECT_NO_THROW(d->DBEdit18Exit());
        } else {
            dialogs->queue(DialogButton::Ok);
            EXPECT_THROW(d->DBEdit18Exit(), SilentAbort);
            EXPECT_EQ(dialogs->shownTexts().last(), u"Este contrato não pertence a este fornecedor !"_s);
        }
    }
    f("ORIGEM").setAsString(u"D"_s);
    EXPECT_NO_THROW(d->DBEdit18Exit()) << "no contract check outside contract titles";

    // The due date takes the original one only when it has none.
    f("DATA_VENCIMENTO_ORIGINAL").setAsDate(kHoje.addDays(20));
    d->DBDateEdit2Exit();
    EXPECT_EQ(f("DATA_VENCIMENTO").AsDateTime().date(), kHoje.addDays(10)) << "a due date given is kept";
    f("DATA_VENCIMENTO").Clear();
    d->DBDateEdit2Exit();
    EXPECT_EQ(f("DATA_VENCIMENTO").AsDateTime().date(), kHoje.addDays(20));

    f("CODIGO_EMPRESA").setAsInteger(2);
    d->DBEdit20Exit();
    EXPECT_EQ(f("RAZAO_SOCIAL_EMPRESA").AsString(), u"Empresa 2"_s);
    Q->Cancel();
}

// The favoured party's document: caption and mask follow its person type, from the configuration.
TEST_F(PesquisasTituloTest, FavouredDocumentCaptionAndMaskByPersonType)
{
    exec(u"UPDATE KORVA.CONFIG_KORVA SET MASCARA_CNPJ = '!00.000.000/0000-00;0; ', MASCARA_CPF = '!000.000.000-00;0; '"_s);
    exec(u"UPDATE KORVA_MAT.FORNECEDOR SET CGC = '12345678901' WHERE CODIGO_FORNECEDOR = 20"_s);
    f("CODIGO_FAVORECIDO").setAsInteger(20);
    d->edtFavorecidoExit();
    EXPECT_EQ(d->lblCNPJ->text(), u"CPF"_s);
    EXPECT_EQ(f("CGC_FAVORECIDO").AsString(), u"12345678901"_s) << "stored as digits";
    EXPECT_EQ(d->DBTextCGCFavorecido->text(), u"123.456.789-01"_s);

    exec(u"UPDATE KORVA_FIN.CONTA_CORRENTE_ENTIDADE SET TIPO_PESSOA_FAVORECIDO = 'J'"_s);
    exec(u"UPDATE KORVA_MAT.FORNECEDOR SET CGC = '12345678000190' WHERE CODIGO_FORNECEDOR = 20"_s);
    d->edtFavorecidoExit();
    EXPECT_EQ(d->lblCNPJ->text(), u"CNPJ"_s);
    EXPECT_EQ(d->DBTextCGCFavorecido->text(), u"12.345.678/0001-90"_s);

    // Entering the tab takes them from the title's favoured person type.
    f("TIPO_PESSOA_FAVORECIDO_CCE").setAsString(u"F"_s);
    d->tbFavorecidoShow();
    EXPECT_EQ(d->lblCNPJ->text(), u"CPF"_s);
    Q->Cancel();
}

} // namespace
