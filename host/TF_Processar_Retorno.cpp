/*
 * Builds the return window and defines the column table of its result grid. The constructor stacks
 * the path edit, mode caption and process button, then creates the two queries without statements.
 * colunasRetorno lets other code read the column definitions without a copy of its own.
 */
#include "host/TF_Processar_Retorno.h"

#include "platform/db/Query.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Each row gives field name, type, text width and caption. A 30-character supplier name is cut to
// the 26 of FORNECEDOR. Captions are not unique, since "Dígito" heads both the branch and the
// account digit, so columns must be looked up by name.
constexpr ColunaRetorno kColunas[] = {
    {"ID", FieldType::Float, 0, "ID"},
    {"SITUACAO", FieldType::String, 26, "Situação"},
    {"CGC", FieldType::String, 26, "CPF/CNPJ"},
    {"FORNECEDOR", FieldType::String, 26, "Nome Fornecedor"},
    {"BANCO", FieldType::Float, 0, "BANCO"},
    {"AGENCIA", FieldType::String, 26, "Agência"},
    {"DIGITO_AGENCIA", FieldType::String, 26, "Dígito"},
    {"CONTA_CORRENTE", FieldType::Float, 0, "Conta Corrente"},
    {"DIGITO_CONTA_CORRENTE", FieldType::String, 26, "Dígito"},
    {"CAMPO_TOTAL", FieldType::String, 51, "Campo Total"},
    {"NUMERO_PAGAMENTO", FieldType::String, 26, "Nr. Pagamento"},
    {"VALOR_DOCUMENTO", FieldType::Float, 0, "Valor Documento"},
    {"VALOR_PAGAMENTO", FieldType::Float, 0, "Valor Pagamento"},
    {"TIPO_DOCUMENTO", FieldType::Float, 0, "Tipo Documento"},
    {"FORMA_PAGAMENTO", FieldType::Float, 0, "Forma Pagamento"},
    {"DATA_VENCIMENTO", FieldType::DateTime, 0, "Data Vencimento"},
    {"DATA_PAGAMENTO", FieldType::DateTime, 0, "Data Pagamento"},
    {"IR1", FieldType::String, 26, "IR1"},
    {"IR2", FieldType::String, 26, "IR2"},
    {"IR3", FieldType::String, 26, "IR3"},
    {"IR4", FieldType::String, 26, "IR4"},
    {"IR5", FieldType::String, 26, "IR5"},
    {"NUMERO_TITULO", FieldType::String, 26, "Chave Título"},
    {"TIPO", FieldType::String, 1, "TIPO"},
    {"CODIGO_BANCO", FieldType::Float, 0, "CODIGO_BANCO"},
    {"ID_TITULO_PAGAR_MODALIDADE", FieldType::Float, 0, "ID_TITULO_PAGAR_MODALIDADE"},
    {"PROCESSAR", FieldType::Float, 0, "PROCESSAR"},
    {"AGENDAMENTO", FieldType::Float, 0, "AGENDAMENTO"},
};
} // namespace

std::span<const ColunaRetorno> colunasRetorno()
{
    // The span views a constant array with static storage, so callers may keep it, and its length
    // follows the table.
    return kColunas;
}

TF_Processar_Retorno::TF_Processar_Retorno(Database* db, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Processar Arquivo Retorno"));
    auto* layout = new QVBoxLayout(this);
    auto* arquivo = new QLabel(QStringLiteral("Arquivo"), this);
    Edit2 = new QLineEdit(this);
    Label8 = new QLabel(QStringLiteral("Confirmação de Agendamento"), this);
    Label8->setAlignment(Qt::AlignCenter);
    // The font is copied, made bold and set back, which keeps the label's other font settings.
    QFont bold = Label8->font();
    bold.setBold(true);
    Label8->setFont(bold);
    b_processa = new QPushButton(QStringLiteral("&Processa Retorno"), this);
    // Nothing here enables the button again; that is left to the code using the window.
    b_processa->setEnabled(false);
    layout->addWidget(arquivo);
    layout->addWidget(Edit2);
    layout->addWidget(Label8);
    layout->addWidget(b_processa);

    Q_Retorno = new Query(db);
    Q_Retorno->Name = QStringLiteral("Q_Retorno");
    // Set before the query is opened, so that edits to the result rows are held in the dataset
    // instead of being written to the database one by one.
    Q_Retorno->CachedUpdates = true;
    Q_LocalizaPagamento = new Query(db);
    Q_LocalizaPagamento->Name = QStringLiteral("Q_LocalizaPagamento");
}

TF_Processar_Retorno::~TF_Processar_Retorno()
{
    delete Q_LocalizaPagamento;
    delete Q_Retorno;
}
