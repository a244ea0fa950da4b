/*
 * Lets the boleto windows read and write an open receivable-title register. Batch fields and
 * inconsistencies go straight to the register, column values come from the current row of its
 * title query, and flags and accounting settings come from its detail window. Nothing is copied,
 * so a change on either side is seen at once by the other. AbreRegistroTituloReceber opens such a
 * register on one title for the host.
 */
#include "receivables/JanelasTituloReceberRegistro.h"

#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "host/LibraryGlobals.h"
#include "receivables/TF_Titulo_Receber_Novo.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"

QString JanelasTituloReceberRegistro::ImprimeVisualiza() const
{
    return m_registro.ImprimeVisualiza;
}

void JanelasTituloReceberRegistro::setImprimeVisualiza(const QString& valor)
{
    m_registro.ImprimeVisualiza = valor;
}

QDate JanelasTituloReceberRegistro::ImpressaoBoletoDataBase() const
{
    return m_registro.ImpressaoBoletoDataBase;
}

void JanelasTituloReceberRegistro::setImpressaoBoletoDataBase(const QDate& valor)
{
    m_registro.ImpressaoBoletoDataBase = valor;
}

QString JanelasTituloReceberRegistro::ImpressaoBoletoJustificativa() const
{
    return m_registro.ImpressaoBoletoJustificativa;
}

void JanelasTituloReceberRegistro::setImpressaoBoletoJustificativa(const QString& valor)
{
    m_registro.ImpressaoBoletoJustificativa = valor;
}

int JanelasTituloReceberRegistro::ImpressaoBoletoValorDocumento() const
{
    return m_registro.ImpressaoBoletoValorDocumento;
}

void JanelasTituloReceberRegistro::setImpressaoBoletoValorDocumento(int valor)
{
    m_registro.ImpressaoBoletoValorDocumento = valor;
}

int JanelasTituloReceberRegistro::BoletosNovos() const
{
    return m_registro.BoletosNovos;
}

QVariant JanelasTituloReceberRegistro::TituloAtual(const QString& coluna) const
{
    const Query& q = *m_registro.Q_Titulo_Receber;
    const Field* f = q.Active() && !q.IsEmpty() ? q.FindField(coluna) : nullptr;
    return f ? f->Value() : QVariant();
}

void JanelasTituloReceberRegistro::InsereInconsistencia(const QString& mensagem, double titulo)
{
    m_registro.InsereInconsistencia(mensagem, titulo);
}

bool JanelasTituloReceberRegistro::vMostrouTelaImpressaoBoleto() const
{
    // Goes through the register's own detail window and not the global pointer, so the flag stays
    // with this register even when another detail window is open. The register must already have
    // created it.
    return m_registro.F_Titulo_Receber_Novo_Detalhe->vMostrouTelaImpressaoBoleto;
}

void JanelasTituloReceberRegistro::setVMostrouTelaImpressaoBoleto(bool valor)
{
    m_registro.F_Titulo_Receber_Novo_Detalhe->vMostrouTelaImpressaoBoleto = valor;
}

bool JanelasTituloReceberRegistro::vErroHomologacao() const
{
    return m_registro.F_Titulo_Receber_Novo_Detalhe->vErroHomologacao;
}

void JanelasTituloReceberRegistro::setVErroHomologacao(bool valor)
{
    m_registro.F_Titulo_Receber_Novo_Detalhe->vErroHomologacao = valor;
}

int JanelasTituloReceberRegistro::plano_contas_unificado() const
{
    return m_registro.F_Titulo_Receber_Novo_Detalhe->plano_contas_unificado;
}

int JanelasTituloReceberRegistro::nUtilizaEmpresaLocal() const
{
    return m_registro.F_Titulo_Receber_Novo_Detalhe->nUtilizaEmpresaLocal;
}

void JanelasTituloReceberRegistro::verifica_conta_contabil(double codigo_empenho)
{
    const Query& q = *m_registro.Q_Titulo_Receber;
    // Without a current title there is nothing to check, and the call does nothing.
    if (q.Active() && !q.IsEmpty())
        m_registro.F_Titulo_Receber_Novo_Detalhe->verifica_conta_contabil(codigo_empenho);
}

QVariant JanelasTituloReceberRegistro::ParametroVenda(const QString& coluna)
{
    Query& q = *m_registro.F_Titulo_Receber_Novo_Detalhe->Q_ParametrosVenda;
    // Each call runs the query again for the company of the current title, so moving to a title of
    // another company gives that company's parameters.
    q.Close();
    q.ParamByName(QStringLiteral("codigo_empresa")).setValue(TituloAtual(QStringLiteral("CODIGO_EMPRESA")));
    q.Open();
    const Field* f = q.IsEmpty() ? nullptr : q.FindField(coluna);
    return f ? f->Value() : QVariant();
}

std::unique_ptr<TF_Titulo_Receber_Novo> AbreRegistroTituloReceber(qint64 titulo)
{
    // MIN gives one row even when no title qualifies, and its null reads as 0, so the test is on
    // the value and not on IsEmpty. If only titles 15 and 20 have both a bank and a customer, 15
    // is opened.
    if (titulo == 0) {
        Query padrao(&DataBase());
        padrao.SQL.setText(QStringLiteral("SELECT MIN(SEQUENCIAL_TITULO_RECEBER) FROM KORVA_FIN.TITULO_RECEBER "
                                          "WHERE CODIGO_BANCO IS NOT NULL AND CODIGO_CLIENTE IS NOT NULL"));
        padrao.Open();
        titulo = padrao.Fields(0).AsInteger();
        if (titulo == 0)
            return nullptr;
    }
    // The key travels as a double, which holds whole numbers exactly up to 2 to the power of 53.
    auto registro = RegistroDoTituloReceber(static_cast<double>(titulo), 0);
    // The exception leaves while registro still owns the register, so the half-prepared window is
    // destroyed on the way out.
    if (registro->Q_Titulo_Receber->IsEmpty())
        throw KorvaError(QStringLiteral("Título a receber %1 não encontrado.").arg(titulo));
    // The boleto windows open from the title's detail window: its show steps run (it stays hidden).
    registro->F_Titulo_Receber_Novo_Detalhe->DetailShow();
    return registro;
}
