// Fixture of the boleto engine tests: a company, a payer, a collection species, bank 341 with its
// default account (numbering per account, range 1..1000), titles to add, a temporary folder for the
// PDFs and a shell that records what it is asked.
#pragma once

#include "boleto-issuing/TF_eDocImpressaoBoleto.h"
#include "framework/shell/DesktopShell.h"
#include "host/LibraryGlobals.h"
#include "host/TDataModule_Library.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/support/DbTest.h"

#include <QTemporaryDir>

#include <memory>

class ShellGravador : public DesktopShell
{
public:
    struct Pedido
    {
        QString verbo;
        QString arquivo;
        QByteArray conteudo;
    };
    void open(const QString& file) override { pedidos.push_back({QStringLiteral("open"), file, le(file)}); }
    void print(const QString& file) override { pedidos.push_back({QStringLiteral("print"), file, le(file)}); }
    std::vector<Pedido> pedidos;

private:
    static QByteArray le(const QString& file);
};

/// The engine with the e-mail step recorded (the e-mail itself comes with a later change).
class MotorBoleto : public TF_eDocImpressaoBoleto
{
public:
    using TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto;
    bool GerarNotificacaoEnvioBoleto(double titulo, const QString& caminho, bool enviar) override
    {
        emails.push_back({titulo, caminho, enviar});
        return respostaEmail;
    }
    struct Email
    {
        double titulo;
        QString caminho;
        bool enviar;
    };
    std::vector<Email> emails;
    bool respostaEmail = true;
};

class GeracaoBoletoTest : public DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// A title of bank 341 due 10/04/2025, value 1,500.00; ajustes ("COLUNA = valor, ...") then change it.
    void addTitulo(int seq, const QString& ajustes = {});
    /// Titles listed under key 10.
    void lista(std::initializer_list<int> titulos);
    /// Stores a boleto row for the title with the given file name, content and creation day offset.
    void armazena(int titulo, const QString& nome, const QByteArray& pdf, double diasAtras);
    QStringList arquivosTemporarios() const;
    /// Every file under the temporary folder, the private folder's included, relative to it.
    QStringList arquivosNaPastaTemporaria() const;
    /// A one-page PDF that shows texto.
    static QByteArray pdfCom(const QString& texto);
    /// The text of a PDF by pdftotext (a failure when the tool is missing).
    QString textoPdf(const QByteArray& pdf);

    std::unique_ptr<TDataModule_Library> module;
    QTemporaryDir temp;
    QByteArray tmpAnterior;
    ShellGravador shell;
    ScriptedDialogs dialogs;
};
