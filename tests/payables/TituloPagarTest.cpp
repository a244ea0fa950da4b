// The payable-title register and the rules of its dataset, on a few companies, species and titles.
#include "tests/payables/TituloPagarTest.h"

#include "payables/RelatorioTitulosPagar.h"
#include "platform/report/ReportShape.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

#include <functional>
#include <set>

namespace {

// Five titles cover open and settled on both sides of today, plus one due today, so that the sets
// found for the eight combinations of the boxes tell the blocks apart. The boxes are tried first,
// then the query parameters on their own.
TEST_F(TituloPagarTest, StateBoxesChooseTheBlocksAndAKeyOverridesThem)
{
    titulo({.chave = 1, .vencimento = kHoje.addDays(5)});                              // open, not yet due
    titulo({.chave = 2, .vencimento = kHoje.addDays(-5)});                             // open, overdue
    titulo({.chave = 3, .vencimento = kHoje.addDays(5), .baixa = kHoje});              // settled, not due
    titulo({.chave = 4, .vencimento = kHoje.addDays(-5), .baixa = kHoje.addDays(-6)}); // settled, overdue
    // Due today counts as not yet due: title 5 comes with the open box alone and stays out of the
    // overdue-only search, which finds just title 2.
    titulo({.chave = 5, .vencimento = kHoje});                                         // open, due today
    registro->FormShow();
    EXPECT_EQ(chaves(), (std::set<qint64>{1, 5})) << "the default search: open and not yet due";

    struct Caso
    {
        bool abertos, liquidados, vencidos;
        std::set<qint64> esperadas;
    };
    // The boxes do not simply add up. Settled alone gives 3 and 4 whatever their due date, but
    // settled with overdue gives 2 and 4: title 3 drops out because it is not yet due, and the
    // open title 2 comes in because it is overdue. Open with settled keeps title 4 although the
    // overdue box is clear. No box at all lists the same five titles as all three.
    const Caso casos[] = {
        {true, false, false, {1, 5}},        {true, true, false, {1, 3, 4, 5}}, {true, false, true, {1, 2, 5}},
        {false, true, false, {3, 4}},        {false, true, true, {2, 4}},       {false, false, true, {2}},
        {true, true, true, {1, 2, 3, 4, 5}}, {false, false, false, {1, 2, 3, 4, 5}},
    };
    for (const Caso& c : casos) {
        registro->CheckBox1->setChecked(c.abertos);
        registro->CheckBox2->setChecked(c.liquidados);
        registro->CheckBox3->setChecked(c.vencidos);
        registro->B_PesquisaClick();
        EXPECT_EQ(chaves(), c.esperadas) << c.abertos << c.liquidados << c.vencidos;
    }

    // A caller naming one title gets it whatever the state parameters say.
    Q->Close();
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        Q->ParamByName(QLatin1String(p)).setAsString(u"S"_s);
    // Open and overdue without settled is the combination that found 1, 2 and 5 above, so title 4,
    // which is settled, can come only through CHAVE. The parameters are set while the query is
    // closed and count from the next Open().
    Q->ParamByName(u"LIQUIDADO"_s).setAsString(u"N"_s);
    Q->ParamByName(u"CHAVE"_s).setValue(4);
    Q->Open();
    EXPECT_EQ(chaves(), (std::set<qint64>{4}));
}

// Runs several searches on one form. Each has to start from the base statement, because a
// criterion left from the search before would be joined to the new one and shrink the result.
TEST_F(TituloPagarTest, TheStatementIsRestoredBeforeEverySearch)
{
    titulo({.chave = 1, .vencimento = kHoje.addDays(3), .valor = 50});
    titulo({.chave = 2, .vencimento = kHoje.addDays(3), .valor = 500});
    titulo({.chave = 3, .vencimento = kHoje.addDays(3), .valor = 900, .empresa = 2});
    registro->FormShow();
    pesquisa(u"Valor"_s, u"<"_s, u"100"_s);
    EXPECT_EQ(chaves(), (std::set<qint64>{1}));
    // Were Valor < 100 still in the statement, nothing could also be above 100 and the set would
    // be empty. Title 3 is of company 2, so its presence shows that no company restricts the
    // search yet.
    pesquisa(u"Valor"_s, u">"_s, u"100"_s);
    EXPECT_EQ(chaves(), (std::set<qint64>{2, 3}));

    // Started by choosing a company: the same restored statement, that company only.
    registro->ComboBox2->setCurrentText(u"<"_s);
    // Operator and text go straight into the controls, without pesquisa(), so that the company's
    // close-up handler is what runs the search. Valor is still the field searched: below 600,
    // company 1 has 50 and 500, which are titles 1 and 2.
    registro->Word_Search->setText(u"600"_s);
    registro->Combo_Empresa->setCurrentIndex(registro->Combo_Empresa->findData(1));
    registro->Combo_EmpresaCloseUp();
    EXPECT_EQ(chaves(), (std::set<qint64>{1, 2}));
    // Above 600 there is only the 900 of title 3, which is company 2's. The empty set therefore
    // shows that the value and the company are both applied, and that the former "<" is gone.
    registro->ComboBox2->setCurrentText(u">"_s);
    registro->Combo_EmpresaCloseUp();
    EXPECT_EQ(chaves(), (std::set<qint64>{}));
}

// The search text is trimmed and, unless RadioIdentico is checked, upper-cased. The stored number
// is compared as it stands, so a number stored in lower case can be missed by the default search.
TEST_F(TituloPagarTest, ContainingSearchUpperCasesTheText)
{
    titulo({.chave = 1, .numero = u"NF-12-A"_s, .vencimento = kHoje.addDays(1)});
    titulo({.chave = 2, .numero = u"nf-12-b"_s, .vencimento = kHoje.addDays(1)});
    titulo({.chave = 3, .numero = u"NF-13"_s, .vencimento = kHoje.addDays(1)});
    titulo({.chave = 4, .numero = u"X12"_s, .vencimento = kHoje.addDays(1)});
    registro->FormShow();
    // Digits have no case, so upper-casing changes nothing here and the three numbers with 12
    // anywhere in them match, X12 included; NF-13 does not.
    pesquisa(u"Numero_Titulo"_s, u"Contendo"_s, u"12"_s);
    EXPECT_EQ(chaves(), (std::set<qint64>{1, 2, 4}));
    // The text becomes NF-12, which is found in NF-12-A but not in the stored nf-12-b. Without the
    // trim, the surrounding spaces would match neither.
    pesquisa(u"Numero_Titulo"_s, u"Contendo"_s, u" nf-12 "_s);
    EXPECT_EQ(chaves(), (std::set<qint64>{1})) << "Maiúsculas compares the trimmed text upper-cased";
    // With RadioIdentico the text keeps its case: nf starts nf-12-b, while NF-12-A and NF-13 start
    // with capitals and stay out.
    registro->RadioIdentico->setChecked(true);
    pesquisa(u"Numero_Titulo"_s, u"Iniciado"_s, u"nf"_s);
    EXPECT_EQ(chaves(), (std::set<qint64>{2}));
}

// What a new title holds before the user types anything: the species depends on what the user may
// use, the company on the combo, and the local company on the current company. The last part shows
// that a title left without a species cannot be saved.
TEST_F(TituloPagarTest, InsertDefaults)
{
    registro->FormShow(); // "<Todas>" chosen
    struct Caso
    {
        std::initializer_list<int> permitidas;
        qint64 especie;
        const char* codigo;
    };
    // With all three species permitted the new title gets 3, without 3 it gets 2, and with 1 alone
    // it gets 1. With none permitted the species stays empty, which reads as 0 and an empty code,
    // and Insert() itself still succeeds.
    for (const Caso& c : {Caso{{1, 2, 3}, 3, "DUP"}, Caso{{1, 2}, 2, "TIT"}, Caso{{1}, 1, "NF"}, Caso{{}, 0, ""}}) {
        permiteEspecies(c.permitidas);
        Q->Insert();
        EXPECT_EQ(Q->FieldByName(u"SEQUENCIAL_ESPECIE_TITULO"_s).AsInteger(), c.especie) << c.codigo;
        EXPECT_EQ(Q->FieldByName(u"CODIGO_ESPECIE"_s).AsString(), QLatin1String(c.codigo));
        EXPECT_EQ(Q->FieldByName(u"CODIGO_EMPRESA"_s).AsInteger(), 1);
        EXPECT_EQ(Q->FieldByName(u"CODIGO_EMPRESA_LOCAL"_s).AsInteger(), 3);
        EXPECT_EQ(Q->FieldByName(u"ORIGEM"_s).AsString(), u"D"_s);
        EXPECT_EQ(Q->FieldByName(u"MODALIDADE_PAGAMENTO"_s).AsString(), u"00"_s);
        EXPECT_EQ(Q->FieldByName(u"TIPO_DESCONTO"_s).AsString(), u"P"_s);
        EXPECT_EQ(Q->FieldByName(u"DATA_EMISSAO"_s).AsDateTime().date(), kHoje);
        // Drops the unsaved row, so that the next Insert() works out its defaults again under the
        // next set of permissions.
        Q->Cancel();
    }
    // A chosen company is the title's; the local company still comes from the current company.
    registro->Combo_Empresa->setCurrentIndex(registro->Combo_Empresa->findData(2));
    // The test calls the handler itself after setting the index, so that company 2 is in force
    // before the next Insert().
    registro->Combo_EmpresaCloseUp();
    Q->Insert();
    EXPECT_EQ(Q->FieldByName(u"CODIGO_EMPRESA"_s).AsInteger(), 2);
    EXPECT_EQ(Q->FieldByName(u"CODIGO_EMPRESA_LOCAL"_s).AsInteger(), 3);
    EXPECT_EQ(Q->FieldByName(u"RAZAO_SOCIAL_LOCAL"_s).AsString(), u"Empresa 3"_s);
    // Without a species the post fails at the species check.
    Q->FieldByName(u"RAZAO_SOCIAL_FORNECEDOR"_s).setAsString(u"Fornecedor A"_s);
    // The loop ended with no species permitted, and that still holds. The supplier's name was
    // filled in because the supplier check comes earlier and would otherwise stop the save first.
    // The answer is queued beforehand because the message opens inside grava().
    dialogs->queue(DialogButton::Ok);
    EXPECT_FALSE(grava());
    EXPECT_EQ(dialogs->shownTexts().last(), u"Espécie de título não permitida para o usuário! Por favor, verifique!"_s);
}

// Each case breaks one rule, or two at once to show which is checked first, and expects exactly
// one message. Moving a check in the save changes which message the cases with two faults get.
TEST_F(TituloPagarTest, ChecksBeforePostInOrder)
{
    exec(u"INSERT INTO KORVA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO, TIPO) VALUES (1, 'Fornecimento', 'FO')"_s);
    exec(u"INSERT INTO KORVA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR, NUMERO_CONTRATO) "
         "VALUES (7, 1, 20, 'C-7')"_s);
    // Enrolment 55 belongs, through its grade and course, to company 2, while novoTitulo() makes a
    // title of company 1. That difference is what the enrolment case is refused for.
    exec(u"INSERT INTO KORVA_ACAD.CURSO VALUES (1, 2, 'Curso')"_s);
    exec(u"INSERT INTO KORVA_ACAD.SERIE VALUES (1, 1, 'Série')"_s);
    exec(u"INSERT INTO KORVA_ACAD.MATRICULA (ID_MATRICULA, ID_SERIE, ID_PESSOA_CONTRATANTE) VALUES (55, 1, NULL)"_s);
    // The horizon comes from the local company (3), not from the title's company (1).
    exec(u"INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, DIAS_VENCIMENTO_FUTURO_PAGAR) VALUES (3, 30)"_s);
    // Company 1 gets a horizon of 5 days so that a mix-up would show: with it, the title due in 30
    // days would be refused and the message would say 5 instead of 30.
    exec(u"UPDATE KORVA_FIN.PARAMETROS SET DIAS_VENCIMENTO_FUTURO_PAGAR = 5 WHERE CODIGO_EMPRESA = 1"_s);
    int linhasCusto = 0;
    // The rules ask this hook for the number of cost lines. It captures the local variable by
    // reference, so a case changes the answer just by assigning linhasCusto.
    registro->Regras->Ganchos.linhasCusto = [&] { return linhasCusto; };
    const auto campo = [this](const char* n) -> Field& { return Q->FieldByName(QLatin1String(n)); };

    struct Caso
    {
        const char* nome;
        // Run after novoTitulo(), because campo() writes to the row being inserted. Database
        // changes made here reach a supplier or an entity that the title already carries.
        std::function<void()> prepara;
        QString mensagem; // empty: the title is saved
        DialogKind tipo = DialogKind::Error;
    };
    // Some cases carry a second fault to fix the order. The enrolment and horizon cases also make
    // the supplier inactive, yet expect their own message, so both checks come before the
    // supplier's status. The discount case also has a forbidden local company, whose message wins.
    // The horizon is inclusive: with cost lines, 30 days is saved and 31 refused. Without cost
    // lines it is not applied, so even 90 days passes.
    const Caso casos[] = {
        {"sem fornecedor", [&] { campo("RAZAO_SOCIAL_FORNECEDOR").Clear(); }, u"Fornecedor inexistente ou inativo!"_s},
        {"matrícula de outra empresa",
         [&] {
             campo("ORIGEM").setAsString(u"C"_s);
             campo("DOCUMENTO").setAsString(u"55"_s);
             exec(u"UPDATE KORVA_MAT.FORNECEDOR SET SITUACAO = 'I'"_s);
         },
         u"A matrícula informada não pertence a mesma empresa do título!"_s},
        {"horizonte com linhas de custo",
         [&] {
             linhasCusto = 1;
             campo("DATA_VENCIMENTO").setAsDate(kHoje.addDays(31));
             exec(u"UPDATE KORVA_MAT.FORNECEDOR SET SITUACAO = 'I'"_s);
         },
         u"Data vencimento maior que 30 dias!"_s, DialogKind::Information},
        {"horizonte no limite",
         [&] {
             linhasCusto = 1;
             campo("DATA_VENCIMENTO").setAsDate(kHoje.addDays(30));
         },
         {}},
        {"horizonte sem linhas de custo", [&] { campo("DATA_VENCIMENTO").setAsDate(kHoje.addDays(90)); }, {}},
        {"fornecedor inativo", [&] { exec(u"UPDATE KORVA_MAT.FORNECEDOR SET SITUACAO = 'I'"_s); },
         u"ATENÇÃO: Este fornecedor está inativo !"_s},
        {"entidade inativa", [&] { exec(u"UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 0"_s); },
         u"Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "_s},
        {"contrato ausente", [&] { campo("ORIGEM").setAsString(u"T"_s); }, u"É necessário informar o contrato !"_s,
         DialogKind::Warning},
        {"contrato de outro fornecedor",
         [&] {
             campo("ORIGEM").setAsString(u"T"_s);
             campo("ID_CONTRATO").setAsInteger(7);
         },
         u"Este contrato não pertence a este fornecedor !"_s, DialogKind::Warning},
        {"empresa não permitida", [&] { campo("CODIGO_EMPRESA").setAsInteger(9); },
         u"Empresa não permitida para este usuário! "_s},
        {"local não permitido", [&] { campo("CODIGO_EMPRESA_LOCAL").setAsInteger(9); },
         u"Local de Cobrança não permitido para este usuário! "_s},
        {"desconto sem data",
         [&] {
             campo("DESCONTO").setAsFloat(5);
             campo("CODIGO_EMPRESA_LOCAL").setAsInteger(9); // the company checks come first
         },
         u"Local de Cobrança não permitido para este usuário! "_s},
        {"desconto sem data, só", [&] { campo("DESCONTO").setAsFloat(5); },
         u"Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por favor, verifique!"_s},
        {"espécie não permitida", [&] { campo("CODIGO_ESPECIE").setAsString(u"XYZ"_s); },
         u"Espécie de título não permitida para o usuário! Por favor, verifique!"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Undoes what an earlier case may have changed. An inactive supplier left behind, for
        // example, would make the horizon case at the limit fail for the wrong reason.
        linhasCusto = 0;
        exec(u"UPDATE KORVA_MAT.FORNECEDOR SET SITUACAO = 'A'"_s);
        exec(u"UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 1"_s);
        novoTitulo();
        c.prepara();
        const int antes = rowCount(u"KORVA_FIN.TITULO_PAGAR"_s);
        const int mostrados = dialogs->shown().size();
        if (!c.mensagem.isEmpty())
            dialogs->queue(DialogButton::Ok);
        const bool gravou = grava();
        EXPECT_EQ(gravou, c.mensagem.isEmpty());
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(rowCount(u"KORVA_FIN.TITULO_PAGAR"_s), antes + 1);
            continue;
        }
        // Exactly one more message than before: the first check that fails ends the save, and the
        // later ones do not speak. It is an ASSERT because the lines below read the last message.
        ASSERT_EQ(dialogs->shown().size(), mostrados + 1);
        EXPECT_EQ(dialogs->shown().last().text, c.mensagem);
        EXPECT_EQ(dialogs->shown().last().kind, c.tipo);
        EXPECT_EQ(Q->State(), dsInsert) << "the row stays with the user's values";
        EXPECT_EQ(rowCount(u"KORVA_FIN.TITULO_PAGAR"_s), antes);
        // A refused save leaves the dataset in insert state, so the row has to be dropped before
        // the next novoTitulo(). Saved cases left the loop body earlier through continue.
        Q->Cancel();
    }
}

// Follows one title through its insert and a later change, reading the table itself to see what
// the save stored in place of cleared or typed values. Two of the completions differ between the
// two saves.
TEST_F(TituloPagarTest, CompletionsAndStoredValuesOnInsertAndModify)
{
    exec(u"INSERT INTO KORVA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, TIPO_COMPLEMENTO, CAMPO_MODIFICACAO, "
         "TIPO_MODIFICACAO, ATUALIZA_TITULO) VALUES (1, 'Abatimento', 'N', 'A', 'A', 1)"_s);
    // This occurrence differs from the first only in its description and in ATUALIZA_TITULO = 0,
    // so its amount must be left out of the title's abatement.
    exec(u"INSERT INTO KORVA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, TIPO_COMPLEMENTO, CAMPO_MODIFICACAO, "
         "TIPO_MODIFICACAO, ATUALIZA_TITULO) VALUES (2, 'Outra', 'N', 'A', 'A', 0)"_s);
    novoTitulo();
    // The key is already there before the post, so it can be kept now to find the stored row
    // later.
    const qint64 chave = Q->FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).AsInteger();
    Q->FieldByName(u"ABATIMENTO"_s).setAsFloat(50);
    Q->FieldByName(u"MULTA"_s).Clear();
    Q->FieldByName(u"VALOR_DOCUMENTO"_s).Clear();
    Q->FieldByName(u"VALOR_FECHAMENTO_CAMBIO"_s).Clear();
    Q->FieldByName(u"MODALIDADE_PAGAMENTO"_s).Clear();
    Q->FieldByName(u"DESC_TIPO_DESCONTO"_s).setAsString(u"$"_s);
    Q->FieldByName(u"DATA_VENCIMENTO"_s).setAsDateTime(QDateTime(kHoje.addDays(10), QTime(15, 30)));
    ASSERT_TRUE(grava());
    // The column is pasted into the SELECT and not bound, so an expression works too, as the
    // TO_CHAR call below does; the key is bound as :K.
    const auto gravado = [&](const char* coluna) {
        return scalar(u"SELECT %1 FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :K"_s.arg(QLatin1String(coluna)),
                      {{u"K"_s, chave}});
    };
    EXPECT_EQ(gravado("ABATIMENTO").toDouble(), 0) << "a typed abatement gives way to the occurrences (none)";
    EXPECT_EQ(gravado("NUMERO_TITULO_BANCO").toString(), u"."_s);
    EXPECT_EQ(gravado("MULTA").toDouble(), 0);
    EXPECT_FALSE(gravado("MULTA").isNull());
    EXPECT_EQ(gravado("VALOR_DOCUMENTO").toDouble(), 0);
    EXPECT_FALSE(gravado("VALOR_DOCUMENTO").isNull());
    // On insert an empty VALOR_DOCUMENTO is stored as 0 and an empty VALOR_FECHAMENTO_CAMBIO stays
    // null. On the later change it is the other way round.
    EXPECT_TRUE(gravado("VALOR_FECHAMENTO_CAMBIO").isNull());
    EXPECT_EQ(gravado("MODALIDADE_PAGAMENTO").toString(), u"00"_s);
    EXPECT_EQ(gravado("TIPO_DESCONTO").toString(), u"V"_s);
    // The due date was typed with 15:30; the save keeps the day and drops the time.
    EXPECT_EQ(gravado("TO_CHAR(DATA_VENCIMENTO, 'HH24:MI')").toString(), u"00:00"_s);

    // COMPLEMENTO holds the amount as text. The two rows of occurrence 1 give 12.5 + 7.5 = 20; the
    // 100 of occurrence 2 is left out because that occurrence does not update the title. The 1
    // typed below is replaced by that sum.
    exec(u"INSERT INTO KORVA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, "
         "SEQUENCIAL_TITULO_PAGAR, COMPLEMENTO) VALUES (1, 1, :K, '12.5'), (2, 1, :K, '7.5'), (3, 2, :K, '100')"_s,
         {{u"K"_s, chave}});
    Q->Edit();
    Q->FieldByName(u"ABATIMENTO"_s).setAsFloat(1);
    Q->FieldByName(u"VALOR_DOCUMENTO"_s).Clear();
    Q->FieldByName(u"VALOR_FECHAMENTO_CAMBIO"_s).Clear();
    ASSERT_TRUE(grava());
    EXPECT_EQ(gravado("ABATIMENTO").toDouble(), 20);
    EXPECT_TRUE(gravado("VALOR_DOCUMENTO").isNull());
    EXPECT_EQ(gravado("VALOR_FECHAMENTO_CAMBIO").toDouble(), 0);
    EXPECT_FALSE(gravado("VALOR_FECHAMENTO_CAMBIO").isNull());
}

// With the parameter at 5, a typed title may be issued from five days ago up to today, both ends
// included. An accepted date also calls the hook travaDataEmissao, and a refused one does not.
TEST_F(TituloPagarTest, IssueDateWindowOfTypedTitles)
{
    exec(u"INSERT INTO KORVA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$dias_emissao_titulo_avulso', 5)"_s);
    bool travada = false;
    registro->Regras->Ganchos.travaDataEmissao = [&] { travada = true; };
    const QString recusa = u"Data de Emissão não permitida!\r Informe uma data entre %1 e %2"_s.arg(
        kHoje.addDays(-5).toString(u"dd/MM/yyyy"_s), kHoje.toString(u"dd/MM/yyyy"_s));
    struct Caso
    {
        QDateTime emissao;
        bool aceita;
    };
    // Day -5 passes and day -6 does not; tomorrow is refused. Today at 10:00 is refused as well,
    // because the time of day counts and puts it after the upper limit, today at midnight.
    const Caso casos[] = {
        {kHoje.startOfDay(), true},
        {kHoje.addDays(-5).startOfDay(), true},
        {kHoje.addDays(-6).startOfDay(), false},
        {kHoje.addDays(1).startOfDay(), false},
        {QDateTime(kHoje, QTime(10, 0)), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.emissao.toString().toStdString());
        // Cleared for each case, since a true left by an accepted date would hide a hook wrongly
        // called, or not called, in the next.
        travada = false;
        novoTitulo();
        Q->FieldByName(u"DATA_EMISSAO"_s).setAsDateTime(c.emissao);
        if (!c.aceita)
            dialogs->queue(DialogButton::Ok);
        EXPECT_EQ(grava(), c.aceita);
        EXPECT_EQ(travada, c.aceita);
        if (!c.aceita) {
            EXPECT_EQ(dialogs->shown().last().text, recusa);
            EXPECT_EQ(dialogs->shown().last().caption, u"Atenção"_s);
            Q->Cancel();
        }
    }
    // Only new titles of origin "D": a stored title keeps any issue date.
    titulo({.chave = 900, .vencimento = kHoje.addDays(2)});
    // The new row has to be read into the register before Locate() can find it. titulo() gives it
    // an issue date 60 days back, as the audit test shows, which is far outside the window, so the
    // successful save shows that an edit skips the check.
    registro->B_PesquisaClick();
    ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 900));
    Q->Edit();
    EXPECT_TRUE(grava());
}

// Saving with a favoured party finds the supplier's account in that party's name and stores its
// key in the title. Once the title is approved, the favoured party can no longer be changed or
// cleared.
TEST_F(TituloPagarTest, FavouredAccountAndApprovedFavouredParty)
{
    exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, ID_ENTIDADE_FAVORECIDO, "
         "CODIGO_BANCO, CONTA) VALUES (31, 100, 200, 341, '123')"_s);
    novoTitulo();
    const qint64 chave = Q->FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).AsInteger();
    Q->FieldByName(u"CODIGO_FAVORECIDO"_s).setAsInteger(20);
    ASSERT_TRUE(grava());
    EXPECT_EQ(Q->FieldByName(u"ID_CONTA_CORRENTE_ENTIDADE"_s).AsInteger(), 31);

    // Approved directly in the table, behind the open dataset. The row in memory does not know of
    // it, so the edit has to read the row again for the rule to see the approval.
    exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = :K"_s,
         {{u"K"_s, chave}});
    struct Caso
    {
        QVariant favorecido;
        bool aceita;
    };
    // The stored party is 20. Clearing it or changing it to 10 is refused, while writing 20 again
    // passes, because the value is compared with the stored one. Cancel() after each refusal
    // brings 20 back for the next case.
    for (const Caso& c : {Caso{QVariant(), false}, Caso{10, false}, Caso{20, true}}) {
        Q->Edit();
        EXPECT_EQ(Q->FieldByName(u"SITUACAO"_s).AsString(), u"Aprovado"_s) << "refreshed when the edit starts";
        Q->FieldByName(u"CODIGO_FAVORECIDO"_s).setValue(c.favorecido);
        if (!c.aceita)
            dialogs->queue(DialogButton::Ok);
        EXPECT_EQ(grava(), c.aceita) << c.favorecido.toString().toStdString();
        if (!c.aceita) {
            EXPECT_EQ(dialogs->shown().last().text,
                      u"Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça o "
                      "processo de aprovação!"_s);
            Q->Cancel();
        }
    }
}

// Two rules guard the deletion. A title whose origin has its own window cannot be deleted from the
// shown register, and an approval, seen or rejection row blocks it too. The rejection case shows
// that this second block falls away when approval is not configured.
TEST_F(TituloPagarTest, DeleteRules)
{
    exec(u"UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = 1"_s);
    const QString origem = u"Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e "
                           "Conversão por suas respectivas Telas!"_s;
    struct Caso
    {
        const char* nome;
        QString origemTitulo;
        bool mostrado;
        const char* aprovacao; // type of the one approval row, or null
        int configuracao;
        QString mensagem; // empty: deleted
    };
    const Caso casos[] = {
        {"M no registro mostrado", u"M"_s, true, nullptr, 1, origem},
        {"M no registro não mostrado", u"M"_s, false, nullptr, 1, {}},
        {"D aprovado", u"D"_s, true, "A", 1, u"Atenção! Não é permitido excluir um título já aprovado!"_s},
        {"D vistado", u"D"_s, true, "V", 1, u"Atenção! Não é permitido excluir um título já vistado!"_s},
        {"D reprovado", u"D"_s, true, "R", 1, u"Atenção! Não é permitido excluir um título reprovado!"_s},
        {"D reprovado sem aprovação configurada", u"D"_s, true, "R", 0, {}},
    };
    int chave = 500;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh key for each case, because titles whose deletion was refused stay in the table.
        ++chave;
        titulo({.chave = chave, .vencimento = kHoje.addDays(1), .origem = c.origemTitulo});
        if (c.aprovacao)
            exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR, TIPO) VALUES (:K, :T)"_s,
                 {{u"K"_s, chave}, {u"T"_s, QLatin1String(c.aprovacao)}});
        exec(u"UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = :A"_s, {{u"A"_s, c.configuracao}});
        registro->B_PesquisaClick();
        // The same title of origin M is refused with "T" and deleted with "O", the value a
        // register has when it was created but not shown.
        registro->v_origem = c.mostrado ? u"T"_s : u"O"_s;
        ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, chave));
        if (!c.mensagem.isEmpty())
            dialogs->queue(DialogButton::Ok);
        bool excluiu = true;
        // The three calls share one try, so a refusal at any of them counts as not deleted. The
        // count in the table below then confirms it independently of the exception.
        try {
            Q->Delete();
            Q->ApplyUpdates();
            Q->CommitUpdates();
        } catch (const SilentAbort&) {
            excluiu = false;
        }
        EXPECT_EQ(excluiu, c.mensagem.isEmpty());
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :K"_s,
                         {{u"K"_s, chave}})
                      .toInt(),
                  c.mensagem.isEmpty() ? 0 : 1);
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(dialogs->shown().last().text, c.mensagem);
            EXPECT_EQ(dialogs->shown().last().kind, DialogKind::Information);
        }
    }
}

TEST_F(TituloPagarTest, ASeenOrApprovedTitleOpensForEditingOnlyWhenTheCompanyAllows)
{
    struct Caso
    {
        const char* aprovacao; // type of the title's approval row, or null
        int alteraTitulo;
        bool edita;
    };
    // A title with no approval row opens even at 0, and at 0 both a seen and an approved title
    // stay closed. The setting 1 lets a seen title open, and 2 an approved one.
    const Caso casos[] = {{nullptr, 0, true}, {"V", 0, false}, {"A", 0, false}, {"V", 1, true}, {"A", 2, true}};
    int chave = 700;
    for (const Caso& c : casos) {
        ++chave;
        titulo({.chave = chave, .vencimento = kHoje.addDays(1), .empresa = 2});
        if (c.aprovacao)
            exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR, TIPO, DATA) VALUES (:K, :T, :D)"_s,
                 {{u"K"_s, chave}, {u"T"_s, QLatin1String(c.aprovacao)}, {u"D"_s, kHoje}});
        // The company of the title decides, not the current one.
        exec(u"UPDATE KORVA_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = :A WHERE CODIGO_EMPRESA = 2"_s,
             {{u"A"_s, c.alteraTitulo}});
        // Company 1 is set to allow editing, so if its setting were used by mistake, the seen
        // title of company 2 with setting 0 would open and fail the test.
        exec(u"UPDATE KORVA_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = 1 WHERE CODIGO_EMPRESA = 1"_s);
        registro->B_PesquisaClick();
        ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, chave));
        EXPECT_EQ(registro->AbreParaEdicao(), c.edita) << (c.aprovacao ? c.aprovacao : "-") << c.alteraTitulo;
    }
}

// The audit row is written on the dataset's own connection, inside the transaction the caller has
// opened, and so shares its fate. GravaAuditoria() describes the current row, hence the Locate()
// first; its argument chooses between the texts for a change and for a deletion.
TEST_F(TituloPagarTest, AuditRowsGoWithTheSavesTransaction)
{
    // The rows expected below are written even with ATIVA_LOG_AUDITORIA at 0.
    exec(u"UPDATE KORVA.CONFIG_KORVA SET ATIVA_LOG_AUDITORIA = 0"_s);
    titulo({.chave = 42, .numero = u"NF-42"_s, .vencimento = kHoje.addDays(1), .valor = 1234.5});
    registro->FormShow();
    ASSERT_TRUE(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, 42));
    Database& base = *Q->database();
    base.StartTransaction();
    registro->GravaAuditoria(false);
    base.Rollback();
    EXPECT_EQ(rowCount(u"KORVA.LOG_KORVA"_s), 0) << "a rolled-back save leaves no audit row";

    for (const bool excluindo : {false, true}) {
        base.StartTransaction();
        registro->GravaAuditoria(excluindo);
        base.Commit();
    }
    // Descending by action puts update before delete, which fixes the two indexes used below
    // whatever order the rows are stored in.
    const auto linhas = rows(u"SELECT ACTION, OBSERVACAO, FORM FROM KORVA.LOG_KORVA ORDER BY ACTION DESC"_s);
    ASSERT_EQ(linhas.size(), 2);
    const QString emissao = kHoje.addDays(-60).toString(u"dd/MM/yyyy"_s);
    const QString vencimento = kHoje.addDays(1).toString(u"dd/MM/yyyy"_s);
    EXPECT_EQ(linhas[0][0].toString(), u"update"_s);
    // A change is identified by key and also gives the local company; a deletion is identified by
    // number. Both use Brazilian number format, so 1234.5 reads 1.234,50. An empty settlement date
    // leaves its place blank, while the amount paid reads 0,00.
    EXPECT_EQ(linhas[0][1].toString(), u"Chave: 42; Emissao: %1; Vencimento: %2; Valor: 1.234,50; Baixa: ; Valor Pago: "
                                      "0,00; Local de cobrança: 1"_s.arg(emissao, vencimento));
    EXPECT_EQ(linhas[1][0].toString(), u"delete"_s);
    EXPECT_EQ(linhas[1][1].toString(),
              u"Número: NF-42; Emissao: %1; Vencimento: %2; Valor: 1.234,50; Baixa: ; Valor Pago: 0,00"_s.arg(emissao, vencimento));
    EXPECT_EQ(linhas[1][2].toString(), u"F_Titulo_Pagar"_s);
}

// The per-title columns gathered from other tables: approvals (the latest row's user, its time, the
// count), the accounts and documents the title was paid through and its payment modality (one
// value, or "several"), and its number of exchange contracts.
TEST_F(TituloPagarTest, ColumnsGatheredPerTitle)
{
    for (int k = 1; k <= 5; ++k)
        titulo({.chave = k, .vencimento = kHoje.addDays(k)});
    const QDateTime ontem(kHoje.addDays(-1), QTime(10, 30, 5));
    const QDateTime anteontem(kHoje.addDays(-2), QTime(8, 0));
    struct Aprovacao
    {
        int chave;
        const char* tipo;
        const char* usuario;
        QVariant data;
    };
    // Title 3 has BIA and ANA at the same moment, so the greater name, BIA, wins. ZECA would be
    // greater still but has no date and cannot be the latest, yet is counted, which makes three.
    // Title 4's undated approval likewise counts as one but shows neither user nor time.
    const Aprovacao aprovacoes[] = {
        {2, "V", "ANA", anteontem}, {2, "V", "BIA", ontem},  {2, "A", "CAIO", anteontem}, // latest seen row wins
        {3, "V", "BIA", ontem},     {3, "V", "ANA", ontem},  {3, "V", "ZECA", QVariant()}, // a tie: the greatest user
        {4, "A", "ANA", QVariant()}, {5, "R", "ANA", ontem},                              // no date; a rejection
    };
    for (const Aprovacao& a : aprovacoes)
        exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR_APROVACAO (SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA) "
             "VALUES (:K, :T, :U, :D)"_s,
             {{u"K"_s, a.chave}, {u"T"_s, QLatin1String(a.tipo)}, {u"U"_s, QLatin1String(a.usuario)}, {u"D"_s, a.data}});
    exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA) "
         "VALUES (1, 341, 1500, '12345-6'), (2, 237, 1500, '777-1')"_s);
    // Movements 10 and 11 differ only in their key, so a title paid by both still has one account
    // and one document. Movement 12 is of another bank and account but the same agency number, so
    // title 3 keeps 1500 as its agency while the other columns say several.
    exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, ESPECIE, "
         "NUMERO_DOCUMENTO) VALUES (10, 1, 'CH', '900'), (11, 1, 'CH', '900'), (12, 2, 'DOC', '55'), (13, 1, NULL, '7')"_s);
    // Title 2 paid twice by the same cheque, 3 from two accounts, 4 once without a movement, 5 once
    // by a movement of no species.
    for (const auto& [chave, movimento] : {std::pair{2, QVariant(10)}, {2, QVariant(11)}, {3, QVariant(10)},
                                           {3, QVariant(12)}, {4, QVariant()}, {5, QVariant(13)}})
        exec(u"INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_MOVIMENTO_BANCARIO, DATA, "
             "VALOR_BRUTO, VALOR_LIQUIDO) VALUES (:K, :M, :D, 10, 10)"_s,
             {{u"K"_s, chave}, {u"M"_s, movimento}, {u"D"_s, kHoje}});
    // Modalities: 2 one twice, 3 two different ones, 4 one without a description; exchange
    // contracts: two of title 2 and one of no title.
    for (const auto& [id, chave, descricao] : {std::tuple{1, 2, QVariant(u"PIX"_s)}, {2, 2, QVariant(u"PIX"_s)},
                                               {3, 3, QVariant(u"TED"_s)}, {4, 3, QVariant(u"DOC"_s)}, {5, 4, QVariant()}})
        exec(u"INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, "
             "DESCRICAO_MODALIDADE) VALUES (:I, :K, :D)"_s,
             {{u"I"_s, id}, {u"K"_s, chave}, {u"D"_s, descricao}});
    exec(u"INSERT INTO KORVA_FIN.CONTRATO_CAMBIO (ID_CONTRATO_CAMBIO, SEQUENCIAL_TITULO_PAGAR) VALUES (1, 2), (2, 2), (3, NULL)"_s);
    registro->FormShow();

    const QString ontemTexto = ontem.toString(u"dd/MM/yyyy HH:mm:ss"_s);
    const QString anteontemTexto = anteontem.toString(u"dd/MM/yyyy HH:mm:ss"_s);
    struct Esperado
    {
        int chave;
        QStringList aprovacao; // user and time seen, user and time approved, counts approved and seen
        QStringList pagamento; // bank, agency, account, document
        QStringList outros;    // modality, number of exchange contracts
    };
    // Values are compared as text, so an empty string stands for a column with nothing to show,
    // while the counts read 0. Title 5 has only a rejection, which is neither seen nor approved;
    // its payment by a movement without species leaves empty brackets, "() 7".
    const Esperado esperados[] = {
        {1, {u""_s, u""_s, u""_s, u""_s, u"0"_s, u"0"_s}, {u""_s, u""_s, u""_s, u""_s}, {u""_s, u"0"_s}},
        {2, {u"BIA"_s, ontemTexto, u"CAIO"_s, anteontemTexto, u"1"_s, u"2"_s}, {u"341"_s, u"1500"_s, u"12345-6"_s, u"(CH) 900"_s}, {u"PIX"_s, u"2"_s}},
        {3, {u"BIA"_s, ontemTexto, u""_s, u""_s, u"0"_s, u"3"_s}, {u"DIVERSOS"_s, u"1500"_s, u"DIVERSAS"_s, u"DIVERSOS"_s}, {u"DIVERSAS"_s, u"0"_s}},
        {4, {u""_s, u""_s, u""_s, u""_s, u"1"_s, u"0"_s}, {u""_s, u""_s, u""_s, u""_s}, {u""_s, u"0"_s}},
        {5, {u""_s, u""_s, u""_s, u""_s, u"0"_s, u"0"_s}, {u"341"_s, u"1500"_s, u"12345-6"_s, u"() 7"_s}, {u""_s, u"0"_s}},
    };
    const auto valores = [this](std::initializer_list<const char*> campos) {
        QStringList r;
        for (const char* c : campos)
            r << Q->FieldByName(QLatin1String(c)).AsString();
        return r;
    };
    // The same figures whether the search lists every title (the whole history read at once), the
    // default states, or titles picked by a field.
    struct Busca
    {
        const char* nome;
        bool todosEstados;
        const char* operador; // on the key, none for no field criterion
    };
    // The five titles are due after today and have no settlement date, in spite of their payment
    // rows, so the default states list them all too. Only the search by key leaves one out, title
    // 1.
    for (const Busca& b : {Busca{"todos os estados", true, nullptr}, Busca{"em aberto a vencer", false, nullptr},
                           Busca{"todos, chave >= 2", true, ">="}}) {
        SCOPED_TRACE(b.nome);
        registro->CheckBox1->setChecked(true);
        registro->CheckBox2->setChecked(b.todosEstados);
        registro->CheckBox3->setChecked(b.todosEstados);
        if (b.operador)
            pesquisa(u"Sequencial_Titulo_Pagar"_s, QLatin1String(b.operador), u"2"_s);
        else {
            // With no text there is no field criterion, and the boxes alone decide what is listed.
            registro->Word_Search->clear();
            registro->B_PesquisaClick();
        }
        for (const Esperado& e : esperados) {
            const bool listado = !b.operador || e.chave >= 2;
            // Also checks absence: in the search by key, Locate() must fail for title 1. It is an
            // ASSERT because after a failed Locate() the columns read below would belong to
            // another row.
            ASSERT_EQ(Q->Locate(u"SEQUENCIAL_TITULO_PAGAR"_s, e.chave), listado) << e.chave;
            if (!listado)
                continue;
            EXPECT_EQ(valores({"USUARIO_VISTO", "DATA_VISTO", "USUARIO_APROVACAO", "DATA_APROVACAO", "EXISTE_APROVACAO",
                               "EXISTE_VISTO"}),
                      e.aprovacao)
                << e.chave;
            EXPECT_EQ(valores({"CODIGO_BANCO_PAGAMENTO", "CODIGO_AGENCIA_PAGAMENTO", "NUMERO_CONTA_PAGAMENTO",
                               "DOCUMENTO_PAGAMENTO"}),
                      e.pagamento)
                << e.chave;
            EXPECT_EQ(valores({"DESCRICAO_MODALIDADE_PAGAMENTO", "CONTRATO_CAMBIO"}), e.outros) << e.chave;
        }
    }
}

// The register lists by due date, then key, with titles without a due date last: keys inserted out
// of order on one day still come in key order.
TEST_F(TituloPagarTest, RowsComeByDueDateThenKey)
{
    for (const int chave : {9, 3, 7})
        titulo({.chave = chave, .vencimento = kHoje.addDays(2)});
    titulo({.chave = 5, .vencimento = kHoje.addDays(1)});
    titulo({.chave = 1, .vencimento = kHoje.addDays(3)});
    titulo({.chave = 2});
    exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = NULL WHERE SEQUENCIAL_TITULO_PAGAR = 2"_s);
    registro->FormShow();
    // All three boxes together list titles in any state, so that the one without a due date is not
    // left out.
    for (QCheckBox* c : {registro->CheckBox1, registro->CheckBox2, registro->CheckBox3})
        c->setChecked(true);
    registro->B_PesquisaClick();
    QList<qint64> ordem;
    for (Q->First(); !Q->Eof(); Q->Next())
        ordem << Q->FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).AsInteger();
    // Due tomorrow comes 5; the day after come 3, 7 and 9, inserted as 9, 3, 7; then 1; and 2,
    // without a date, ends the list although its key is the second lowest.
    EXPECT_EQ(ordem, (QList<qint64>{5, 3, 7, 9, 1, 2}));
}

// Other windows use the register's dataset without showing the form, so FormShow() is not called
// here and the parameters and the company query have to be set by hand.
TEST_F(TituloPagarTest, DrivenWithoutBeingShown)
{
    titulo({.chave = 77, .vencimento = kHoje.addDays(-30), .baixa = kHoje.addDays(-29), .empresa = 2});
    const auto antes = rows(u"SELECT * FROM KORVA_FIN.TITULO_PAGAR"_s);
    EXPECT_EQ(registro->v_origem, u"O"_s);

    // The viewer of one title: the key parameters, whatever the title's state.
    Q->Close();
    Q->ParamByName(u"EMPRESA"_s).setValue(2);
    Q->ParamByName(u"USUARIO"_s).setAsString(u"MARIA"_s);
    Q->ParamByName(u"CHAVE"_s).setValue(77);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        Q->ParamByName(QLatin1String(p)).setAsString(u"S"_s);
    Q->Open();
    EXPECT_EQ(chaves(), (std::set<qint64>{77}));
    // Opening and reading must leave no change waiting, or a later ApplyUpdates() could write
    // something the viewer did not ask for.
    EXPECT_FALSE(Q->UpdatesPending());
    Q->Close();
    EXPECT_EQ(rows(u"SELECT * FROM KORVA_FIN.TITULO_PAGAR"_s), antes) << "a look changes nothing";

    // Inserting for the goods-return wizard: the company comes from the company query's current row.
    registro->Q_Empresa->Open();
    ASSERT_TRUE(registro->Q_Empresa->Locate(u"CODIGO_EMPRESA"_s, 2));
    Q->ParamByName(u"EMPRESA"_s).setValue(2);
    Q->ParamByName(u"CHAVE"_s).setValue(0);
    // With CHAVE back at 0 no single title is named, and the state parameters are still "S" from
    // the viewer's search.
    Q->Open();
    Q->First();
    const QVariant atual = Q->FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).Value();
    Q->Insert();
    EXPECT_EQ(Q->FieldByName(u"CODIGO_EMPRESA"_s).AsInteger(), 2);
    Q->Cancel();
    // Compared as a value and not as a number, so that a null would not pass for key 0.
    EXPECT_EQ(Q->FieldByName(u"SEQUENCIAL_TITULO_PAGAR"_s).Value(), atual) << "an abandoned insert is back on its row";
}

// The listing prints what the register shows, with the search's boxes and company in its heading.
// The total, 1000.5 + 250 = 1.250,50, leaves out the overdue title, whose 99,00 must not appear
// anywhere.
TEST_F(TituloPagarTest, ListingMarksTotalsAndFooter)
{
    titulo({.chave = 1, .vencimento = kHoje.addDays(2), .valor = 1000.5});
    titulo({.chave = 2, .vencimento = kHoje.addDays(3), .valor = 250});
    titulo({.chave = 3, .vencimento = kHoje.addDays(-3), .valor = 99}); // overdue: not in the default search
    registro->FormShow();
    registro->CheckBox3->setChecked(false);
    auto relatorio = registro->CriaRelatorio();
    // Answers that there is no logo, so the listing does not depend on an image being available.
    relatorio->FonteLogotipo = [] { return std::optional<QImage>(); };
    const QString texto = relatorio->Prepare().toText(true);
    EXPECT_TRUE(texto.contains(u"Listagem de Títulos a Pagar"_s));
    EXPECT_TRUE(texto.contains(u"[X] Abertos"_s));
    EXPECT_TRUE(texto.contains(u"[  ] Vencidos"_s));
    EXPECT_TRUE(texto.contains(u"Empresa: <Todas>"_s));
    EXPECT_TRUE(texto.contains(u"1.250,50"_s)) << qPrintable(texto);
    EXPECT_FALSE(texto.contains(u"99,00"_s));
    EXPECT_TRUE(texto.contains(u"Usuário: MARIA"_s));
    // The print time reads day first, with two-digit hours, as every other footer.
    static const QRegularExpression emissao(u"QRBand4 [^\\n]*'(\\d{2}/\\d{2}/\\d{4} \\d{2}:\\d{2}:\\d{2})'"_s);
    const QRegularExpressionMatch m = emissao.match(texto);
    // The pattern stays within one line of the band QRBand4 and wants two digits for the hour, so
    // 9:05:00 would not match.
    ASSERT_TRUE(m.hasMatch()) << qPrintable(texto);
    // Only the date is compared, as the time moves on while the test runs. It comes from the real
    // clock, not from kHoje, because the footer prints the moment of printing. A run across
    // midnight could see two different days.
    EXPECT_EQ(m.captured(1).left(10), QDate::currentDate().toString(u"dd/MM/yyyy"_s));
}

// Prepare() is not called, so both rules must already have the full width when CriaRelatorio()
// returns.
TEST_F(TituloPagarTest, ListingRulesSpanTheLandscapePage)
{
    registro->FormShow();
    auto relatorio = registro->CriaRelatorio();
    // The header's rule as well as the footer's: a portrait-wide rule stops two thirds across the sheet.
    EXPECT_DOUBLE_EQ(relatorio->QRShape1->Width, relatorio->bandWidth());
    EXPECT_DOUBLE_EQ(relatorio->QRShape2->Width, relatorio->bandWidth());
}

} // namespace
