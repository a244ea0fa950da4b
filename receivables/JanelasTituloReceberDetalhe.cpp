/*
 * Serves the boleto windows from a detail window opened on its own copy of the title. The
 * constructor reads the key from the register once, loads that title into a private query and
 * binds the window to it through a data source. Answers about the detail then come from this query
 * and window, while ParametroVenda still asks the register for the company of its current row.
 */
#include "receivables/JanelasTituloReceberDetalhe.h"

#include "host/LibraryGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/TituloReceberDetalheSql.h"

JanelasTituloReceberDetalhe::JanelasTituloReceberDetalhe(JanelasTituloReceber& registro)
    : m_registro(registro), m_titulo(std::make_unique<Query>(&DataBase()))
{
    m_titulo->SQL.setText(QString::fromUtf8(TituloReceberDetalheSql::kTitulo));
    // Edits made through the window stay in the query's cache, and no method here applies them to
    // the database.
    m_titulo->CachedUpdates = true;
    m_titulo->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(registro.TituloAtual(QStringLiteral("CHAVE")));
    m_titulo->Open();
    m_fonte = std::make_unique<DataSource>(m_titulo.get());
    m_detalhe = std::make_unique<TF_Titulo_Receber_Novo_Detalhe>();
    m_detalhe->setDS_Titulo_Receber(m_fonte.get());
    // An unknown or null key gives an empty query; the window then exists, so its flags can be
    // read, but its show steps are not run.
    if (!m_titulo->IsEmpty())
        m_detalhe->DetailShow();
}

JanelasTituloReceberDetalhe::~JanelasTituloReceberDetalhe()
{
    // The window goes before the title it shows.
    m_detalhe.reset();
}

bool JanelasTituloReceberDetalhe::vMostrouTelaImpressaoBoleto() const
{
    return m_detalhe->vMostrouTelaImpressaoBoleto;
}

void JanelasTituloReceberDetalhe::setVMostrouTelaImpressaoBoleto(bool valor)
{
    m_detalhe->vMostrouTelaImpressaoBoleto = valor;
}

bool JanelasTituloReceberDetalhe::vErroHomologacao() const
{
    return m_detalhe->vErroHomologacao;
}

void JanelasTituloReceberDetalhe::setVErroHomologacao(bool valor)
{
    m_detalhe->vErroHomologacao = valor;
}

QVariant JanelasTituloReceberDetalhe::DetalheAtual(const QString& coluna) const
{
    // A closed or empty query and an unknown column all give an invalid QVariant, so callers need
    // no check of their own.
    const Field* f = m_titulo->Active() && !m_titulo->IsEmpty() ? m_titulo->FindField(coluna) : nullptr;
    return f ? f->Value() : QVariant();
}

int JanelasTituloReceberDetalhe::plano_contas_unificado() const
{
    return m_detalhe->plano_contas_unificado;
}

int JanelasTituloReceberDetalhe::nUtilizaEmpresaLocal() const
{
    return m_detalhe->nUtilizaEmpresaLocal;
}

void JanelasTituloReceberDetalhe::verifica_conta_contabil(double codigo_empenho)
{
    if (!m_titulo->IsEmpty())
        m_detalhe->verifica_conta_contabil(codigo_empenho);
}

QVariant JanelasTituloReceberDetalhe::ParametroVenda(const QString& coluna)
{
    Query& q = *m_detalhe->Q_ParametrosVenda;
    // Closed first so that the reopening reads the parameters of the company just bound.
    q.Close();
    q.ParamByName(QStringLiteral("codigo_empresa")).setValue(m_registro.TituloAtual(QStringLiteral("CODIGO_EMPRESA")));
    q.Open();
    const Field* f = q.IsEmpty() ? nullptr : q.FindField(coluna);
    return f ? f->Value() : QVariant();
}
