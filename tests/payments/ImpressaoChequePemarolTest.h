// Fixture: the batch cheque window over bank 7 (three cheques of 80 columns to a sheet), its agency
// 1234 and account 55001 of company 1 in "Sorriso"; cheque movements and paid titles the test adds.
#pragma once

#include "tests/payments/PagamentoTituloTest.h"

#include "framework/TNumEdit.h"
#include "payments/TF_Impressao_Cheque_Pemarol.h"
#include "platform/report/Report.h"
#include "platform/textprint/TextDocument.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SpeedButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>

// Tests add their movements first and then call abreLote, which opens the window over them. What
// the window prints is collected in trabalhos and relatorios, and questions are answered from the
// queue filled beforehand.
class ImpressaoChequePemarolTest : public PagamentoTituloTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because the inserts below need its database.
        PagamentoTituloTest::SetUp();
        qputenv("KORVA_ESTACAO_INI", pasta.filePath(u"estacao.ini"_s).toLocal8Bit());
        // QSettings writes its values out at the latest when ini is destroyed at the end of SetUp,
        // so the file is complete before a test body runs.
        QSettings ini(pasta.filePath(u"estacao.ini"_s), QSettings::IniFormat);
        ini.setValue(u"cheques/pasta"_s, pasta.path());
        // Output for LPT1 goes to a file in the temporary folder instead of a device.
        ini.setValue(u"portas/LPT1"_s, pasta.filePath(u"lpt1.prn"_s));
        exec(u"UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'Sorriso' WHERE CODIGO_EMPRESA = 1"_s);
        banco(7, u"Banco Sete"_s, 80, 3);
        exec(u"INSERT INTO KORVA_FIN.AGENCIA (CODIGO_BANCO, CODIGO_AGENCIA, SEQUENCIAL_AGENCIA, NOME) "
             "VALUES (7, 1234, 70, 'Agência Centro')"_s);
        exec(u"INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, CODIGO_BANCO, "
             "CODIGO_AGENCIA, NUMERO_CONTA, SEQUENCIAL_AGENCIA, NOME_CONTA) VALUES (700, 1, 7, 1234, '55001', 70, 'Conta Movimento')"_s);
    }

    void TearDown() override
    {
        // The window empties its work table as it is destroyed, so it has to go while the base
        // fixture's database is still open.
        lote.reset();
        qunsetenv("KORVA_ESTACAO_INI");
        PagamentoTituloTest::TearDown();
    }

    /// A bank whose default account is 700, cheques largura columns wide, porFolha to a sheet.
    void banco(int codigo, const QString& nome, int largura, int porFolha)
    {
        // Only width and cheques per sheet vary; the line and column positions are the same for
        // every bank. Account 700 is named here before SetUp inserts it.
        exec(u"INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, LARGURA, QUANTIDADE_CHEQUES, "
             "QUANTIDADE_LINHAS, IMPRESSAO_OITAVOS, LINHA_VALOR, COLUNA_VALOR, LINHA_EXTENSO1, COLUNA_EXTENSO1, "
             "LINHA_EXTENSO2, COLUNA_EXTENSO2, LINHA_NOMINAL, COLUNA_NOMINAL, LINHA_DATA, COLUNA_DATA, LINHA_ANO, COLUNA_ANO) "
             "VALUES (:C, :N, 700, :L, :Q, 12, 1, 1, 58, 3, 2, 4, 1, 6, 4, 8, 30, 8, 74)"_s,
             {{u"C"_s, codigo}, {u"N"_s, nome}, {u"L"_s, largura}, {u"Q"_s, porFolha}});
    }

    // The defaults make a cheque that qualifies for the batch: "-" for no number yet, on account
    // 700. Pass a number or another account to keep it out.
    void movimento(int chave, double valor, const QString& nominal, const QString& documento = u"-"_s,
                   const QDate& data = QDate(2024, 3, 5), int conta = 700)
    {
        exec(u"INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
             "VALOR, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, NOMINAL) VALUES (:K, :CC, :D, :V, 'CHE', :DOC, :N)"_s,
             {{u"K"_s, chave}, {u"CC"_s, conta}, {u"D"_s, data}, {u"V"_s, valor}, {u"DOC"_s, documento}, {u"N"_s, nominal}});
    }

    /// Title chave paid by the movement with valor; its number and bank number as given.
    void pago(int movimento, int chave, const QString& numero, double valor, const QString& numeroBanco = {},
              int fornecedor = 10)
    {
        // The title must exist before the update and the payment that refer to it by key. Gross
        // and net both get valor, which agrees with the zero additions and discounts.
        titulo({.chave = chave, .numero = numero, .valor = valor, .fornecedor = fornecedor});
        if (!numeroBanco.isEmpty())
            exec(u"UPDATE KORVA_FIN.TITULO_PAGAR SET NUMERO_TITULO_BANCO = :B WHERE SEQUENCIAL_TITULO_PAGAR = :K"_s,
                 {{u"B"_s, numeroBanco}, {u"K"_s, chave}});
        exec(u"INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_PAGAR, DATA, "
             "VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2) VALUES (:M, :K, :D, :V, :V, 0, 0, 0, 0)"_s,
             {{u"M"_s, movimento}, {u"K"_s, chave}, {u"D"_s, QDate(2024, 3, 5)}, {u"V"_s, valor}});
    }

    /// The window on bank 7's default account, its batch shown.
    TF_Impressao_Cheque_Pemarol& abreLote()
    {
        lote.reset(); // one batch window per connection: the old one empties the work table as it goes
        lote = std::make_unique<TF_Impressao_Cheque_Pemarol>();
        // Both outputs are hooked up before the window is used. The report is turned into text
        // inside the callback, so nothing keeps a reference to r afterwards.
        lote->SaidaRelatorio = [this](Report& r, bool imprime) { relatorios.push_back({r.Prepare().toText(true), imprime}); };
        lote->RDprint.Destino = [this](const TextDocument& d) { trabalhos.push_back(d); };
        lote->AdrockSpinEdit1->setValue(7);
        // The handlers are called by hand, in the order a user would cause them: leave the bank
        // field, then press the button.
        lote->AdrockSpinEdit1Exit();
        lote->b_executaClick();
        return *lote;
    }

    /// The DOCUMENTO of each movement key.
    QString documento(int movimento)
    {
        return scalar(u"SELECT DOCUMENTO FROM KORVA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :K"_s,
                      {{u"K"_s, movimento}})
            .toString();
    }

    // Answers are used in the order given, so list them in the order the questions appear and
    // queue them before the click.
    void respostas(std::initializer_list<DialogButton> r)
    {
        for (DialogButton b : r)
            dialogs->queue(b);
    }

    struct Saida
    {
        QString texto;
        // The flag exactly as the window passed it to SaidaRelatorio.
        bool imprime;
    };
    // Declared before lote, so it is destroyed after it and the folder outlives the window.
    QTemporaryDir pasta;
    std::unique_ptr<TF_Impressao_Cheque_Pemarol> lote;
    std::vector<TextDocument> trabalhos;
    std::vector<Saida> relatorios;
};
