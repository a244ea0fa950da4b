#include "returns/LeituraRetorno.h"

#include "host/TF_Processar_Retorno.h"
#include "platform/core/Errors.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

LeituraRetorno::LeituraRetorno(TF_Processar_Retorno** variavel) : m_janela(variavel)
{
    // The design statement gives one row of empty values; the grid starts without it.
    Query& q = grade();
    q.Close();
    q.Open();
    if (!q.IsEmpty())
        q.Delete();
    // A grid bound to the dataset would redraw for every appended row.
    q.DisableControls();
    m_grade = &q;

    const QString caminho = janela().Edit2->text();
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw KorvaError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(caminho, arquivo.errorString()));
    m_bytes = arquivo.readAll();
    arquivo.close();
    const QByteArray& bytes = m_bytes;
    qsizetype inicio = 0;
    while (inicio < bytes.size()) {
        qsizetype fim = bytes.indexOf('\n', inicio);
        if (fim < 0)
            fim = bytes.size();
        qsizetype corte = fim;
        if (corte > inicio && bytes.at(corte - 1) == '\r')
            --corte;
        m_linhas.emplace_back(QByteArrayView(bytes.constData() + inicio, corte - inicio),
                              static_cast<int>(m_linhas.size()) + 1);
        inicio = fim + 1;
    }
    janela().repaint();
}

LeituraRetorno::~LeituraRetorno()
{
    if (m_grade)
        m_grade->EnableControls();
}

Query& LeituraRetorno::grade() const
{
    return *janela().Q_Retorno;
}

Field& LeituraRetorno::coluna(const char* nome)
{
    for (const auto& [texto, campo] : m_colunas)
        if (texto == nome)
            return *campo;
    Field& f = grade().FieldByName(literalFieldName(nome));
    m_colunas.emplace_back(nome, &f);
    return f;
}

void LeituraRetorno::avisoRemessa()
{
    MessageDlg(QStringLiteral("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!"), DialogKind::Warning,
               {DialogButton::Ok});
}

void LeituraRetorno::modo(int modo, const QString& legenda)
{
    janela().ModoRetorno = modo;
    janela().Label8->setText(legenda);
}

void LeituraRetorno::termina(bool habilita)
{
    grade().First();
    janela().b_processa->setEnabled(habilita);
}
