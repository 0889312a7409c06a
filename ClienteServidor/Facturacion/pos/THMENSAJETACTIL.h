// "Mensajes Tactil": the touch screens' message box, with large buttons and no title-bar buttons.
// Its answers are the modal results: Si and Ok 6, No 7, Imprimir 1, Pantalla 8, Salida 2.
#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

class THMENSAJETACTIL : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSi = 6, kNo = 7, kOk = 6, kImprimir = 1, kPantalla = 8, kSalida = 2;

    explicit THMENSAJETACTIL(QWidget* parent = nullptr);
    ~THMENSAJETACTIL() override;

    // Each shows its page with the text and the window modally; the answer is result().
    Q_INVOKABLE void PreguntaSiNo(const QString& Texto);
    Q_INVOKABLE void Aviso(const QString& Texto);
    Q_INVOKABLE void PreguntaImpresion(const QString& Texto);

    // The box made through the form registry (so a test can answer it), asked and freed; the
    // modal result, or -1 when no box could be made.
    static int Pregunta(QWidget* Padre, const QString& Texto);
    static int Avisa(QWidget* Padre, const QString& Texto);
    static int PideImpresion(QWidget* Padre, const QString& Texto);

    QStackedWidget* PMensajeTactil = nullptr;
    QWidget *TabSiNo = nullptr, *TabOk = nullptr, *TabImpresora = nullptr;
    QPlainTextEdit *LMemoSiNo = nullptr, *LMemoOk = nullptr, *LMemoImpresora = nullptr;
    QPushButton *BSi = nullptr, *BNo = nullptr, *BOk = nullptr, *BImprimir = nullptr, *BPantalla = nullptr,
                *BSalida = nullptr;

public slots:
    // Only the page's buttons end the box: Escape and the window's close do nothing.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* Evento) override;

private:
    void Muestra(QWidget* Pagina, QPlainTextEdit* Memo, const QString& Texto);
    static int Ejecuta(QWidget* Padre, const char* Metodo, const QString& Texto);
};
