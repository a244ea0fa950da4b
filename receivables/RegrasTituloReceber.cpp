/*
 * Applies the business rules of a receivable title to the dataset that edits it: the constructor
 * ties the object to the dataset's events, and these drive the rest. A new row receives its key,
 * company and defaults; a post first fills derived fields and runs its checks in sequence, where a
 * refusal stops the save; after the post the due date may be moved, which sends the row through
 * the same handlers again. The Ganchos callbacks reach the screen and are optional: an empty one
 * is skipped or replaced by a value from the row or database. vSelecao and
 * id_adiantamento_fornecedor carry state from one event to the next.
 */
#include "receivables/RegrasTituloReceber.h"

#include "framework/routines/Consultas.h"
#include "framework/routines/ConsultasNegocio.h"
#include "framework/routines/Sessao.h"
#include "host/LibraryGlobals.h"
#include "payables/ApoioRegras.h"
#include "platform/core/Clock.h"
#include "platform/core/DateValue.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <QLocale>

#include <cfenv>
#include <cmath>
#include <utility>

namespace {

using namespace apoio_regras;

// Refuses with a plain message box, where recusa takes a dialog kind. The noreturn promise rests
// on Abort leaving by exception; callers go on as if the refused case cannot reach the next line.
[[noreturn]] void recusaSimples(const QString& texto)
{
    ShowMessage(texto);
    Abort();
}

/// To two decimals, halves to the even cent.
double arredondaPar(double valor)
{
    // Noise below a hundredth of a cent is not a half.
    const double centavos = std::round(valor * 100.0 * 10000.0) / 10000.0;
    // The rounding mode belongs to the whole thread, so it is saved here and put back after the
    // one call that depends on it.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    // nearbyint follows the mode just set and sends halves to the even cent: 2.665 becomes 266.5,
    // then 266, giving 2.66, while 2.675 becomes 267.5, then 268, giving 2.68.
    const double r = std::nearbyint(centavos);
    std::fesetround(modo);
    return r / 100.0;
}

// Formats amounts for the refusal messages.
QString formata(double valor)
{
    // The Brazilian locale writes 1.234,50; removing the dots drops the thousands separators and
    // leaves 1234,50. The decimal mark is a comma, so it is not affected.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2).remove(QLatin1Char('.'));
}

// Supplies both the default emission date and the end of the accepted emission window, so the two
// are measured by the same clock.
QDate hoje()
{
    return localClock().now().date();
}

} // namespace

// The hooks are moved into the object, while the dataset remains the caller's.
RegrasTituloReceber::RegrasTituloReceber(Query& titulo, GanchosTituloReceber ganchos)
    : Ganchos(std::move(ganchos)), Q_Titulo_Receber(titulo)
{
    // The handlers capture this, so the object has to stay at the same address for as long as the
    // dataset can fire these events.
    titulo.AfterInsert = [this](DataSet&) { AfterInsert(); };
    titulo.AfterEdit = [this](DataSet&) { AfterEdit(); };
    titulo.BeforePost = [this](DataSet&) { BeforePost(); };
    titulo.AfterPost = [this](DataSet&) { AfterPost(); };
    titulo.BeforeDelete = [this](DataSet&) { BeforeDelete(); };
}

// Asks the database for the reason a title may not be deleted. An empty or null answer lets the
// delete go on; other text is shown to the user as it comes.
void RegrasTituloReceber::BeforeDelete()
{
    // The database refuses the same titles, whoever deletes.
    const QString motivo =
        valorDe(QStringLiteral("SELECT /*PRG #4049*/ KORVA_FIN.PKG_TITULO_RECEBER.MOTIVO_EXCLUSAO(:CHAVE) FROM DUAL"),
                {{"CHAVE", Q_Titulo_Receber.FieldByName(QStringLiteral("CHAVE")).Value()}})
            .toString();
    if (!motivo.isEmpty())
        recusa(motivo, DialogKind::Information);
}

// Fills a new row in a fixed order: the company is settled first because its name and its index
// are looked up from it.
void RegrasTituloReceber::AfterInsert()
{
    Query& t = Q_Titulo_Receber;
    const auto campo = [&t](const char* nome) -> Field& { return t.FieldByName(QLatin1String(nome)); };
    // 1: the key is taken now; a title never saved leaves a gap in the sequence.
    const QVariant chave =
        valorDe(QStringLiteral("SELECT /*PRG #4049*/ KORVA_FIN.SQ_TITULO_RECEBER.NEXTVAL SEQUENCIAL FROM DUAL "));
    // Both key columns get the same number. Later steps find the title through CHAVE, while the
    // link tables refer to SEQUENCIAL_TITULO_RECEBER.
    campo("CHAVE").setValue(chave);
    campo("SEQUENCIAL_TITULO_RECEBER").setValue(chave);
    // 2, 3
    const qint64 escolhida = Ganchos.empresaEscolhida ? Ganchos.empresaEscolhida() : 0;
    // 0 stands for "no company chosen on screen" and falls back to the current company.
    const QVariant empresa = escolhida != 0 ? QVariant(escolhida) : EmpresaAtual();
    campo("CODIGO_EMPRESA").setValue(empresa);
    campo("CODIGO_EMPRESA_LOCAL").setValue(empresa);
    // Runs after CODIGO_EMPRESA_LOCAL is set. When the hook exists, it takes the place of the name
    // lookup below, so filling in the company name is then its task.
    if (Ganchos.saidaEmpresaLocal)
        Ganchos.saidaEmpresaLocal();
    else
        campo("RAZAO_SOCIAL_EMPRESA_ORIGEM")
            .setValue(BuscaValor(QStringLiteral("KORVA_FIS.Empresa"), QStringLiteral("Razao_Social"),
                                 QStringLiteral("codigo_empresa"), {}, empresa));
    // 4
    campo("ORIGEM").setAsString(QStringLiteral("D"));
    // Agrees with origin "D" set just above; BeforePost works it out again from the origin the
    // user finally picked.
    campo("MANUAL").setAsInteger(1);
    campo("SITUACAO_APROVACAO").setAsString(QStringLiteral("P"));
    campo("DESCRICAO_SITUACAO_APROVACAO").setAsString(QStringLiteral("Pendente"));
    // 5, 6
    campo("CODIGO_INDICE")
        .setValue(BuscaValor(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("codigo_indice"),
                             QStringLiteral("codigo_empresa"), {}, empresa));
    campo("DATA_EMISSAO").setAsDate(hoje());
    // 7
    Query especie(&DataBase());
    // The default is the species with the highest code. In an empty table MAX gives null, which
    // equals nothing, so no row comes back and both species fields stay untouched.
    especie.SQL.setText(QStringLiteral("SELECT /*PRG #4049*/ Codigo_especie, descricao FROM KORVA_FIN.ESPECIE_TITULO "
                                       "WHERE Codigo_especie = (SELECT MAX(Codigo_especie) FROM KORVA_FIN.ESPECIE_TITULO)"));
    especie.Open();
    if (!especie.IsEmpty()) {
        campo("CODIGO_ESPECIE").setValue(especie.Fields(0).Value());
        campo("DESCRICAO_ESPECIE_TITULO").setValue(especie.Fields(1).Value());
    }
    // 8 to 10
    campo("VALOR_FECHAMENTO_CAMBIO").setAsFloat(0);
    const QVariant cifra = valorDe(QStringLiteral("SELECT /*PRG #4049*/ I.CIFRA FROM KORVA_FIN.INDICE I, KORVA.CONFIG_KORVA C "
                                                  "WHERE I.CODIGO_INDICE = C.MOEDA_NACIONAL"));
    if (!cifra.isNull())
        campo("CIFRA_MOEDA_NACIONAL").setValue(cifra);
    // "." is no our-number yet; the column holds numbers in this database, where null says the same.
    const FieldType tipo = campo("NUMERO_TITULO_BANCO").DataType;
    if (tipo == FieldType::String || tipo == FieldType::Memo || tipo == FieldType::Unknown)
        campo("NUMERO_TITULO_BANCO").setAsString(QStringLiteral("."));
}

// Decides which origin choices can be picked while a title is edited. The choices are numbered
// from 0, so index 6 is the seventh.
void RegrasTituloReceber::AfterEdit()
{
    // Without the hook there is nothing to enable, and the configuration lookup is spared.
    if (!Ganchos.habilitaOrigem)
        return;
    const bool faturamento = Q_Titulo_Receber.FieldByName(QStringLiteral("ORIGEM")).AsString() == QLatin1String("F");
    // The lock needs both an invoicing title and a visible detail. With the detail hidden, or with
    // no detalheVisivel hook, the choices stay open even for origin "F".
    const bool travaOrigem = faturamento && Ganchos.detalheVisivel && Ganchos.detalheVisivel();
    const bool academico = ValorConfig(QStringLiteral("UTILIZA_ACADEMICO")).toInt() == 1;
    // Diversos and Previsões (and Conversão, seventh in academic mode) stay open unless an invoicing
    // title is on screen; Faturamento, Contrato, Adiantamento and the sixth choice never are.
    Ganchos.habilitaOrigem(0, !travaOrigem);
    Ganchos.habilitaOrigem(1, !travaOrigem);
    // Index 6 is addressed in academic mode alone; otherwise the hook is not called for it at all.
    if (academico)
        Ganchos.habilitaOrigem(6, !travaOrigem);
    for (int escolha : {2, 3, 4, 5})
        Ganchos.habilitaOrigem(escolha, false);
}

// Finds the account whose CONTA equals the title's empenho code, belonging either to the company
// itself or to the company it is a branch of. BeforePost uses it when the contaContabil hook is
// empty.
ContaContabilTitulo RegrasTituloReceber::leContaContabil(const QVariant& empenho, const QVariant& empresa) const
{
    Query q(&DataBase());
    q.SQL.setText(QStringLiteral(
        "SELECT /*PRG #4050*/ C.POSSUI_CENTRO_CUSTO, "
        "(SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) "
        "POSSUI_OBJETO_CUSTO, C.CODIGO_CONTA_CONTABIL FROM KORVA_FIS.CONTA_CONTABIL C "
        "WHERE C.CONTA = :codigo_empenho AND (C.CODIGO_EMPRESA = :codigo_empresa OR C.CODIGO_EMPRESA IN "
        "(SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa))"));
    q.ParamByName(QStringLiteral("codigo_empenho")).setValue(empenho);
    q.ParamByName(QStringLiteral("codigo_empresa")).setValue(empresa);
    q.Open();
    // Returns a default result instead of refusing. A missing account is caught later in
    // BeforePost, whose validity count needs a matching account for the same company.
    if (q.IsEmpty())
        return {};
    // possui_objeto_custo is a count of linked cost objects, not a flag: an account with three
    // gives 3, which is why the caller tests for 1 or more.
    return {.possui_centro_custo = int(q.Fields(0).AsInteger()),
            .possui_objeto_custo = int(q.Fields(1).AsInteger()),
            .codigo_conta_contabil = q.Fields(2).Value()};
}

// Fills derived fields and checks the title before it is written. The steps depend on their order:
// fields set early are used further down, and the approval defaults come last, once nothing can
// refuse the title.
void RegrasTituloReceber::BeforePost()
{
    Query& t = Q_Titulo_Receber;
    const auto campo = [&t](const char* nome) -> Field& { return t.FieldByName(QLatin1String(nome)); };
    const Field& marca = campo("CHECK");
    // Ticking a row for selection is also a post, but not a change to the title. With vSelecao
    // set, or CHECK holding a new non-null value, the derived fields and all the checks below are
    // skipped.
    if (vSelecao || (!marca.IsNull() && marca.Value() != marca.OldValue()))
        return;
    const bool novo = t.State() == dsInsert;
    const QString origem = campo("ORIGEM").AsString();

    // 1, 2
    if (novo)
        campo("MANUAL").setAsInteger(origem == QLatin1String("D") ? 1 : 0);
    // Looked up again at each checked post, so the stored species key follows the species code the
    // user sees.
    campo("SEQUENCIAL_ESPECIE_TITULO")
        .setValue(BuscaValor(QStringLiteral("KORVA_FIN.ESPECIE_TITULO"), QStringLiteral("sequencial_especie_titulo"),
                             QStringLiteral("Codigo_especie"), {}, campo("CODIGO_ESPECIE").Value()));
    // 3: the finance parameters of the company on screen.
    QVariant empresaDetalhe = Ganchos.empresaDetalhe ? Ganchos.empresaDetalhe() : QVariant();
    // A blank or missing company on screen falls back to the title's own, so that the parameter
    // lookup has a company to search by.
    if (empresaDetalhe.isNull() || empresaDetalhe.toString().trimmed().isEmpty())
        empresaDetalhe = campo("CODIGO_EMPRESA").Value();
    const bool objetoObrigatorio =
        valorDe(QStringLiteral("select p.OBRIGATORIO_OBJETO_CUSTO from korva_fin.parametros p where p.codigo_empresa = "
                               ":codigo_empresa"),
                {{"codigo_empresa", empresaDetalhe}})
            .toInt()
        == 1;
    // What the screen shows counts for the "mandatory" test; the field is used where there is no
    // hook. The "allowed" test further down reads the field.
    const QString objetoNaTela =
        Ganchos.objetoCustoDetalhe ? Ganchos.objetoCustoDetalhe() : campo("CODIGO_OBJETO_CUSTO").AsString();
    // 4
    if (novo && origem == QLatin1String("F"))
        recusa(QStringLiteral("Não é possível incluir títulos com a Origem Faturamento!"), DialogKind::Information);
    // 5
    if (!campo("CODIGO_CLIENTE").IsNull())
        campo("DESCRICAO_TITULO")
            .setValue(valorDe(QStringLiteral("SELECT /*PRG #4049*/ Razao_Social FROM KORVA_FIN.Cliente\n"
                                             "WHERE Codigo_Cliente = :cliente"),
                              {{"cliente", campo("CODIGO_CLIENTE").Value()}}));
    else
        campo("DESCRICAO_TITULO")
            .setValue(valorDe(QStringLiteral("SELECT /*PRG #4049*/ Descricao FROM KORVA_GER.EMPENHO\n"
                                             "WHERE Codigo_Empenho = :empenho"),
                              {{"empenho", campo("CODIGO_EMPENHO").Value()}}));
    // 6
    const bool unificado = ValorConfig(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt() == 1;
    const QVariant empenho = campo("CODIGO_EMPENHO").Value();
    // Counts the empenho if its group is of type R or I. A null empenho matches nothing and gives
    // 0 too, so it meets the same refusal as one from another kind of group.
    const int grupos = valorDe(QStringLiteral("SELECT /*PRG #4049*/ COUNT(*) FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO G "
                                              "WHERE E.CODIGO_EMPENHO = :empenho AND G.CODIGO_GRUPO_EMPENHO = "
                                              "E.CODIGO_GRUPO_EMPENHO AND G.TIPO IN ('R','I')"),
                               {{"empenho", empenho}})
                           .toInt();
    if (grupos == 0)
        recusa(unificado ? QStringLiteral("A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não "
                                          "Operacionais' !")
                         : QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não "
                                          "Operacionais' !"),
               DialogKind::Error);
    // 7
    if (unificado) {
        if (Ganchos.verifica_conta_contabil)
            Ganchos.verifica_conta_contabil(empenho);
        // The screen's account data takes precedence over the query. Both must describe the
        // account of the same empenho, as the cost object checks below rely on it.
        const ContaContabilTitulo conta =
            Ganchos.contaContabil ? Ganchos.contaContabil() : leContaContabil(empenho, campo("CODIGO_EMPRESA").Value());
        // An account linked to cost objects accepts those alone. One without links skips both
        // checks in this block.
        if (conta.possui_objeto_custo >= 1) {
            // Applies to new titles, so switching the parameter on does not by itself produce this
            // refusal for titles already saved.
            if (novo && objetoObrigatorio && objetoNaTela.trimmed().isEmpty())
                recusaSimples(QStringLiteral("Objeto de Custo Obrigatório"));
            // The object must be active and linked to this account. An empty object matches no
            // row, so it counts 0 and is refused here even where the parameter does not make it
            // mandatory.
            const int permitidos = valorDe(
                QStringLiteral("SELECT /*PRG #4049*/ COUNT(*) FROM (SELECT O.CODIGO_OBJETO_CUSTO \"Objeto Custo\", "
                               "O.DESCRICAO \"Descrição\" FROM KORVA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 "
                               "AND O.CODIGO_OBJETO_CUSTO = :codigo_objeto_custo AND EXISTS (SELECT 1 FROM "
                               "korva_fis.conta_contabil_objeto_custo CO WHERE CO.codigo_conta_contabil = "
                               ":codigo_conta_contabil AND CO.codigo_objeto_custo = O.CODIGO_OBJETO_CUSTO))"),
                {{"codigo_objeto_custo", campo("CODIGO_OBJETO_CUSTO").Value()},
                 {"codigo_conta_contabil", conta.codigo_conta_contabil}})
                                     .toInt();
            if (permitidos == 0)
                recusa(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de "
                                      "Rateio! "),
                       DialogKind::Error);
        }
        // An account without cost centres stores no cost object. The clearing comes after the
        // check above, which still sees the value the user entered.
        if (conta.possui_centro_custo == 0 && !campo("CODIGO_OBJETO_CUSTO").IsNull())
            campo("CODIGO_OBJETO_CUSTO").Clear();
        if (!empenho.isNull()) {
            // The account must pass every condition at once: an active empenho flagged for
            // finance, an account of the title's company or of the one it is a branch of, and no
            // child accounts, so that titles are booked on the lowest level.
            const int valida = valorDe(
                QStringLiteral("SELECT /*PRG #4049*/ COUNT(*) FROM KORVA_GER.EMPENHO E, KORVA_FIS.CONTA_CONTABIL C "
                               "WHERE E.CODIGO_EMPENHO = :empenho AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 "
                               "AND C.CONTA = E.CODIGO_EMPENHO AND (C.CODIGO_EMPRESA = :empresa OR C.CODIGO_EMPRESA IN "
                               "(SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :empresa)) "
                               "AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"),
                {{"empenho", empenho}, {"empresa", campo("CODIGO_EMPRESA").Value()}})
                                   .toInt();
            if (valida == 0)
                recusa(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                                      "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "),
                       DialogKind::Error);
        }
    } else if (novo && objetoObrigatorio && objetoNaTela.trimmed().isEmpty()) {
        // Without the unified chart of accounts there is no account to compare with, so a new
        // title is just checked for having an object.
        recusaSimples(QStringLiteral("Objeto de Custo Obrigatório"));
    }
    // 8
    campo("TIPO_COBRANCA")
        .setValue(valorDe(QStringLiteral("SELECT /*PRG #4049*/ tipo\nFROM Korva_Fin.especie_cobranca\n"
                                         "WHERE id_especie_cobranca     = :id_especie_cobranca "),
                          {{"id_especie_cobranca", campo("ID_ESPECIE_COBRANCA").Value()}}));
    // 9, 10
    if (Ganchos.ValidaContaCorrente)
        Ganchos.ValidaContaCorrente();
    if (Ganchos.mostraBancoCorrespondente)
        Ganchos.mostraBancoCorrespondente(!campo("SEQ_CONTA_CORRESPONDENTE").IsNull());
    // 11: a reimbursement of a supplier advance never goes past the advance.
    const QVariant chave = campo("CHAVE").Value();
    const QVariant adiantamento = valorDe(
        QStringLiteral("SELECT /*PRG #4049*/ ID_ADIANTAMENTO_FORNECEDOR FROM KORVA_FIN.ADIANTAMENTO_RESARCIMENTO "
                       "WHERE SEQUENCIAL_TITULO_RECEBER = :chave"),
        {{"chave", chave}});
    // A title with no link row keeps the id already held in the field, which lets a reimbursement
    // be checked before its link has been saved.
    if (!adiantamento.isNull())
        id_adiantamento_fornecedor = adiantamento.toDouble();
    {
        // Both inner sums have no GROUP BY, so each gives one row even when nothing was paid or
        // reimbursed; the nulls become 0 through NVL and the advance's row is not lost in the
        // join. The title being saved is left out of the second sum, otherwise an edit would count
        // its stored amount on top of the new one.
        Query a(&DataBase());
        a.SQL.setText(QStringLiteral(
            "SELECT /*PRG #4049*/ ROUND(NVL(P.VALOR_PAGO, 0), 2) VALOR_PAGO, ROUND(NVL(T.TOTAL_TITULO, 0), 2) TOTAL_TITULO, "
            "ROUND(NVL(P.VALOR_PAGO, 0) + NVL(T.TOTAL_TITULO, 0), 2) VALOR_TOTAL, ROUND(A.VALOR_ADIANTAMENTO, 2) "
            "VALOR_ADIANTAMENTO, A.DATA_CRIACAO "
            "FROM KORVA_FIN.ADIANTAMENTO_FORNECEDOR A, "
            "(SELECT SUM(V.VALOR_PAGO) VALOR_PAGO FROM KORVA_MAT.VENCIMENTOS_NOTA V, KORVA_FIN.ADIANTAMENTO_FORNECEDOR AF "
            "WHERE AF.ID_ADIANTAMENTO_FORNECEDOR = :id AND V.SEQUENCIAL_TITULO_PAGAR = AF.SEQUENCIAL_TITULO_PAGAR) P, "
            "(SELECT SUM(TR.VALOR) TOTAL_TITULO FROM KORVA_FIN.ADIANTAMENTO_RESARCIMENTO R, KORVA_FIN.TITULO_RECEBER TR "
            "WHERE R.ID_ADIANTAMENTO_FORNECEDOR = :id AND TR.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER "
            "AND TR.SEQUENCIAL_TITULO_RECEBER <> :chave) T "
            "WHERE A.ID_ADIANTAMENTO_FORNECEDOR = :id "
            "GROUP BY A.DATA_CRIACAO, A.VALOR_ADIANTAMENTO, P.VALOR_PAGO, T.TOTAL_TITULO"));
        a.ParamByName(QStringLiteral("id")).setValue(id_adiantamento_fornecedor);
        a.ParamByName(QStringLiteral("chave")).setValue(chave);
        a.Open();
        // An id that matches no advance gives no row, and the limit does not apply.
        if (!a.IsEmpty()) {
            const double valor = campo("VALOR").AsFloat();
            const double pago = a.FieldByName(QStringLiteral("VALOR_PAGO")).AsFloat();
            const double outros = a.FieldByName(QStringLiteral("TOTAL_TITULO")).AsFloat();
            const double limite = a.FieldByName(QStringLiteral("VALOR_ADIANTAMENTO")).AsFloat();
            // For an advance of 1000 with 300 paid and 500 in other reimbursements, a title of 200
            // reaches exactly 1000 and passes, while 250 makes 1050 and is refused. Rounding both
            // sides keeps floating-point noise from refusing the exact case.
            if (arredondaPar(valor + a.FieldByName(QStringLiteral("VALOR_TOTAL")).AsFloat()) > arredondaPar(limite))
                recusaSimples(
                    QStringLiteral("Este título pertence a um Adiantamento de Fornecedores do dia ")
                    + a.FieldByName(QStringLiteral("DATA_CRIACAO")).AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"))
                    + QStringLiteral(".A somatória dos ressarcimentos: ") + formata(valor + outros)
                    + QStringLiteral(" com valor compensado :") + formata(pago)
                    + QStringLiteral(", ultrapassa o valor do adiantamento:") + formata(limite)
                    + QStringLiteral(". Por Favor, verifique!"));
        }
    }
    // 12
    struct Entidade
    {
        // Field of the title that holds the party's code.
        const char* codigo;
        // Field of the title that holds the party's name; a blank one skips the check.
        const char* nome;
        // Table in which the code is looked up.
        const char* tabela;
        // Column of that table matched with the code; it differs from codigo for the emitter, who
        // is looked up among the clients.
        const char* chave;
        // The word put into the refusal message.
        const char* quem;
    };
    for (const Entidade& e : {Entidade{"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "KORVA_FIN.Cliente", "codigo_cliente", "Cliente"},
                              Entidade{"CODIGO_CLIENTE_EMITENTE", "EMITENTE", "KORVA_FIN.Cliente", "codigo_cliente", "Emitente"},
                              Entidade{"CODIGO_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE", "KORVA_FIN.REPRESENTANTE",
                                       "codigo_representante", "Agente"}}) {
        const Field& codigo = campo(e.codigo);
        // A party that is not filled in is not checked: a null code, a code of 0 or a blank name
        // counts as absent.
        if (codigo.IsNull() || codigo.AsFloat() == 0 || vazio(campo(e.nome)))
            continue;
        // The active flag belongs to the general entity record, so the client or representative
        // code is first turned into its id_entidade.
        const QVariant id = BuscaValor(QLatin1String(e.tabela), QStringLiteral("id_entidade"), QLatin1String(e.chave), {},
                                       codigo.Value());
        if (EntidadeAtiva(id.toDouble()) != 1)
            recusa(QStringLiteral("Atenção! Esse %1 encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")
                       .arg(QLatin1String(e.quem)),
                   DialogKind::Error);
    }
    // 13
    if (!ValidaDataEmissao())
        Abort();
    // 14
    if (origem != QLatin1String("F")) {
        // A title that does not come from invoicing takes its creator as approver. Values already
        // present are kept, and the date below follows the same rule on its own.
        if (vazio(campo("USUARIO_APROVA")) && !vazio(campo("USUARIO_CRIACAO")))
            campo("USUARIO_APROVA").setValue(campo("USUARIO_CRIACAO").Value());
        if (campo("DATA_APROVA").IsNull() && !campo("DATA_CRIACAO").IsNull())
            campo("DATA_APROVA").setValue(campo("DATA_CRIACAO").Value());
    }
}

// Runs after each successful post, including the second one it may cause itself by moving the due
// date.
void RegrasTituloReceber::AfterPost()
{
    // The selection mark lasts for one post: it is cleared here, so the next post runs the full
    // set of checks again.
    if (vSelecao) {
        vSelecao = false;
        return;
    }
    Query& t = Q_Titulo_Receber;
    const auto campo = [&t](const char* nome) -> Field& { return t.FieldByName(QLatin1String(nome)); };
    // 1 to 3
    id_adiantamento_fornecedor = 0;
    // With data replication in use, a saved title that has a company gets its company locked on
    // screen.
    if (ValorConfig(QStringLiteral("UTILIZA_REPLICACAO_DADOS")).toInt() == 1 && !campo("CODIGO_EMPRESA").IsNull()
        && Ganchos.travaEmpresa)
        Ganchos.travaEmpresa();
    if (Ganchos.gravouConta)
        Ganchos.gravouConta(campo("codigo_banco").Value(), campo("sequencial_conta_corrente").Value());
    // 4: the due date moved past the local company's non-business days; company and date are bound.
    const QVariant vencimento = campo("data_vencimento").Value();
    // A title without a due date has nothing to move.
    if (!vencimento.isNull()) {
        const QVariant prorrogado = valorDe(
            QStringLiteral("SELECT  korva_fin.pkg_financeiro.vencimento_prorrogado(:empresa, :vencimento) DATA_VENCIMENTO\n"
                           "  FROM dual                    "),
            {{"empresa", campo("codigo_empresa_local").Value()}, {"vencimento", campo("data_vencimento").AsDateTime().date()}});
        // An expression column has no declared type: the date comes as its Julian day number.
        const QDate novo = prorrogado.isNull() ? QDate()
                           : prorrogado.typeId() == QMetaType::Double || prorrogado.typeId() == QMetaType::LongLong
                               ? DateValue::fromJulian(prorrogado.toDouble()).date()
                               : prorrogado.toDateTime().date();
        // The comparison is what ends the repetition. If the function answers the 3rd for a title
        // due on the 1st, the row is posted again with the 3rd; the nested call asks about the
        // 3rd, gets the 3rd back and stops. A null answer leaves an invalid date, and the title
        // keeps its own.
        if (novo.isValid() && novo != campo("data_vencimento").AsDateTime().date()) {
            // Posting again runs the checks once more; this step then finds the dates equal. The save
            // that posted the row writes it with the moved date.
            if (t.State() == dsBrowse)
                t.Edit();
            campo("data_vencimento").setAsDate(novo);
            t.Post();
        }
    }
    vSelecao = false;
}

int RegrasTituloReceber::diasEmissaoTituloAvulso() const
{
    const QVariant v = valorDe(QStringLiteral("SELECT /*PRG #4049*/ VALOR_N FROM KORVA_FIS.PARAMETRO_CONTABIL "
                                              "WHERE NOME = 'p$dias_emissao_titulo_avulso'"));
    // A missing or null parameter counts as 0 days, which turns the free choice of emission date
    // off.
    return v.isNull() ? 0 : v.toInt();
}

// Says whether the emission date of the current title may be chosen: a new row, an origin starting
// with D and a positive number of days. The parameter is queried last, so other titles cost no
// database call.
bool RegrasTituloReceber::habilitarDataEmissao() const
{
    return Q_Titulo_Receber.State() == dsInsert
           && Q_Titulo_Receber.FieldByName(QStringLiteral("ORIGEM")).AsString().startsWith(QLatin1Char('D'))
           && diasEmissaoTituloAvulso() > 0;
}

// Checks the emission date against a window that ends today. It shows the message itself but
// leaves the abort to BeforePost, which acts on the false result.
bool RegrasTituloReceber::ValidaDataEmissao()
{
    // Titles whose date cannot be chosen pass unchecked, which includes every title already saved.
    if (!habilitarDataEmissao())
        return true;
    const QDate fim = hoje();
    // Both ends are accepted: with 5 days and today the 10th, the 5th to the 10th are valid, six
    // dates in all. As the parameter is at least 1 here, a title begun before midnight and saved
    // after it still passes with its default date.
    const QDate inicio = fim.addDays(-diasEmissaoTituloAvulso());
    const QDate emissao = Q_Titulo_Receber.FieldByName(QStringLiteral("DATA_EMISSAO")).AsDateTime().date();
    // An invalid date fails the first test and gets the same message as one outside the window.
    if (emissao.isValid() && emissao >= inicio && emissao <= fim) {
        // Once accepted, the date is locked on screen through the hook, if there is one.
        if (Ganchos.travaDataEmissao)
            Ganchos.travaDataEmissao();
        return true;
    }
    MessageBox(QStringLiteral("Data de Emissão não permitida!") + QLatin1Char('\r') + QStringLiteral(" Informe uma data entre ")
                   + inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" e ")
                   + fim.toString(QStringLiteral("dd/MM/yyyy")),
               QStringLiteral("Atenção"), MB_ICONWARNING);
    return false;
}
