#include "hostsim/DemoPedidoDevolucao.h"

#include "framework/search/SearchDialog.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "hostsim/DemoApoio.h"
#include "hostsim/windows/DevolucaoMercadoria.h"
#include "merchandise-returns/TF_DevolucaoDigitacaoPedido.h"
#include "merchandise-returns/TF_DevolucaoMercadoriaAssistente.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QDir>
#include <QPlainTextEdit>

#include <sqlite3.h>

#include <stdexcept>

using DemoApoio::imprime;
using DemoApoio::quandoModal;

namespace {
constexpr double kNota = 9510;

void executaSql(sqlite3* db, const char* sql)
{
    char* erro = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        const std::string texto = erro ? erro : "erro";
        sqlite3_free(erro);
        throw std::runtime_error(texto);
    }
}

bool existe(sqlite3* db, const char* sql)
{
    Statement st(db, QString::fromUtf8(sql));
    return st.step();
}

// The library's data module on korva-host's connection, company 1 set, dialogs answered from a script.
struct Ambiente
{
    explicit Ambiente(sqlite3* db)
    {
        modulo.Database1.AdoptHandle(db);
        setDataModule_Library(&modulo);
        ParamList empresa;
        empresa.CreateParam(QStringLiteral("empresa"), FieldType::Float).setAsFloat(1);
        modulo.Database1.Execute(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"), empresa);
    }
    ~Ambiente() { setDataModule_Library(nullptr); }
    TDataModule_Library modulo;
    ScriptedDialogs dialogos;
};

std::unique_ptr<DevolucaoMercadoria> janelaDevolucao()
{
    auto d = std::make_unique<DevolucaoMercadoria>(&DataBase());
    d->posiciona(kNota);
    d->AdrockRadioGroup1->setItemIndex(1);
    d->sequencial_transportadora = 9527;
    d->placa_veiculo = QStringLiteral("FRT9A51");
    d->numero_lacre = QStringLiteral("LAC-9511");
    return d;
}

// A field typed and left, as a clerk does: the value goes into the header and the exit check runs.
void digita(TF_DevolucaoDigitacaoPedido& j, CampoPedido campo, const QVariant& valor)
{
    j.Q_Pedido().FieldByName(colunaDe(campo)).setValue(valor);
    j.Pesquisas->Sai(campo);
}

} // namespace

namespace DemoPedidoDevolucao {

void semeia(sqlite3* db)
{
    if (existe(db, R"(SELECT 1 FROM "KORVA_MAT.NOTA_SAIDA" WHERE SEQUENCIAL_NOTA_SAIDA = 9510)"))
        return;
    executaSql(db, R"(
        INSERT INTO "KORVA_VEN.ENTIDADE" (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA) VALUES
            (9515, 9515, 'Açougue Boa Carne Ltda', 'Boa Carne', 1), (9516, 9516, 'Representações Vale Verde', 'Vale Verde', 1);
        INSERT INTO "KORVA_FIN.SITUACAO_CLIENTE" (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (9518, 'Cliente ativo');
        INSERT INTO "KORVA_FIN.REGIAO_VENDA" (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (9517, 'Oeste Paulista');
        INSERT INTO "KORVA_FIN.CLIENTE" (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, SEQUENCIAL_REGIAO_VENDA,
            SEQUENCIAL_SITUACAO_CLIENTE, LIMITE_CREDITO, LIMITE_PEDIDO) VALUES (9512, 9515, 'Açougue Boa Carne Ltda', 9517, 9518, 25000, 8000);
        INSERT INTO "KORVA_FIN.REPRESENTANTE" (CODIGO_REPRESENTANTE, NOME, RAZAO_SOCIAL, NOME_FANTASIA, ID_ENTIDADE, VENDA_PADRAO)
            VALUES (9513, 'Representações Vale Verde', 'Representações Vale Verde', 'Vale Verde', 9516, 'N');
        INSERT INTO "KORVA_FIN.CLIENTE_REPRESENTANTE" (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (9512, 9513);
        INSERT INTO "KORVA_VEN.CATEGORIA_PEDIDO" (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO, CATEGORIA_DEFAULT)
            VALUES (9514, 'Venda refaturada', 'V', 1);
        INSERT INTO "KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE" (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE) VALUES (9514, 9513);
        INSERT INTO "KORVA_VEN.TABELA_PRECO" (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA)
            VALUES (9519, 9519, 'Tabela Refaturamento', 1);
        INSERT INTO "KORVA_VEN.TABELA_PRECO_REPRESENTANTE" (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE) VALUES (9519, 9513);
        INSERT INTO "KORVA_VEN.PRODUTO" (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, NOME, PESO_BRUTO, PESO_LIQUIDO,
            PERMITE_CARREGAR_PRODUCAO_DIA) VALUES (9520, 9520, 'Picanha maturada (caixa)', 13, 12, 1), (9521, 9521, 'Costela bovina', 1, 1, 0);
        INSERT INTO "KORVA_VEN.ITEM_PRECO" (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_TABELA, PRECO_MINIMO)
            VALUES (9519, 9520, 21.40, 18.50), (9519, 9521, 10.90, 9.90);
        INSERT INTO "KORVA_VEN.CONDICAO_PAGAMENTO" (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO)
            VALUES (9524, 9524, '28 dias');
        INSERT INTO "KORVA_FIN.CONDICAO_SITUACAO" (SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_SITUACAO_CLIENTE) VALUES (9524, 9518);
        INSERT OR IGNORE INTO "KORVA_FIN.ESPECIE_COBRANCA" (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (9525, 'Boleto bancário');
        INSERT INTO "KORVA_FIN.ESPECIE_COBRANCA_REPRES" (ID_ESPECIE_COBRANCA, CODIGO_REPRESENTANTE) VALUES (9525, 9513);
        INSERT INTO "KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA" (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, ATIVO) VALUES (9526, 'Produto trocado', 1);
        INSERT INTO "KORVA_VEN.PEDIDO" (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,
            SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (9511, 1, 9512, 9513, 9514);
        INSERT INTO "KORVA_VEN.ITEM_PEDIDO" (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, DESCONTO,
            TIPO_UNIDADE_MEDIDA, QUANTIDADE_CAIXAS, VALOR_UNITARIO, UNIDADE_MEDIDA_FATURAMENTO, QUANTIDADE_FATURAMENTO,
            VALOR_UNITARIO_FATURAMENTO, VALOR_UNITARIO_TABELA)
            VALUES (9522, 9511, 9520, 144, 0, 'U', 12, 21.40, 'CX', 12, 256.80, 21.40),
                   (9523, 9511, 9521, 80, 0, 'P', NULL, 11.20, NULL, NULL, NULL, 10.90);
        INSERT INTO "KORVA_MAT.NOTA_SAIDA" (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, VALOR_TOTAL,
            SEQUENCIAL_PEDIDO) VALUES (9510, 95100, 1, 9512, 3977.60, 9511);
        INSERT OR IGNORE INTO "KORVA_FIN.PARAMETROS" (CODIGO_EMPRESA) VALUES (1);
        INSERT OR IGNORE INTO "KORVA_VEN.PARAMETROS" (CODIGO_EMPRESA) VALUES (1);
        INSERT INTO "KORVA_FIN.REGIAO_REPRESENTANTE" (SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE) VALUES (9517, 9513);
        INSERT INTO "KORVA_FIN.REGIAO_USUARIO" (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (9517, 'KORVA');
        UPDATE "KORVA_VEN.PARAMETROS" SET FILTRO_CATEGORIA_PEDIDO = 0, FILTRO_DIGITACAO_PEDIDO = 'R',
            HABILITA_CRITERIO_FATURAMENTO = 1 WHERE CODIGO_EMPRESA = 1;
        UPDATE "KORVA.CONFIG_KORVA" SET UTILIZA_TABELA_PRECO = 1;
    )");
}

bool desenha(sqlite3* db, const QString& png)
{
    semeia(db);
    Ambiente amb(db);
    auto d = janelaDevolucao();
    TF_DevolucaoMercadoriaAssistente a(d.get(), d.get());
    bool ok = false;
    // A new order of the demo return, drawn and left: closing with no items deletes it again.
    quandoModal([&](QWidget* w) {
        if (auto* j = qobject_cast<TF_DevolucaoDigitacaoPedido*>(w)) {
            guarded([j] {
                digita(*j, CampoPedido::Representante, 9516);
                digita(*j, CampoPedido::Cliente, 9515);
            })();
            ok = w->grab().save(png, "PNG");
            j->Q_Pedido().Cancel();
        }
        w->close();
    });
    try {
        a.b_PedidoClick();
    } catch (const std::exception&) {
        ok = false;
    }
    d->assistente_ativo = 0;
    return ok;
}

} // namespace DemoPedidoDevolucao
