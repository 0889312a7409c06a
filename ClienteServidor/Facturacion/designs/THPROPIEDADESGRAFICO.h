// The picture dialog of the designer ("Propiedades Gráficos"): the bitmap file a placed picture
// shows, its page part, and whether it is printed or shown on screen only. It edits the object
// in place on "Grabar".
#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TIBObjetoDisenos;

class THPROPIEDADESGRAFICO : public QDialog {
    Q_OBJECT
public:
    explicit THPROPIEDADESGRAFICO(QWidget* parent = nullptr);
    ~THPROPIEDADESGRAFICO() override;

    // The open-file dialog: the name chosen, empty when cancelled. Tests put a script here.
    std::function<QString(QWidget* padre, const QString& inicial)> EligeFichero;

    QComboBox* CParte = nullptr;
    QLineEdit* ETitulo = nullptr;
    QLabel* Imagen = nullptr;  // the picture, stretched to its box
    QPushButton* BGrafico = nullptr;
    QComboBox* CTipoGrafico = nullptr;  // "Siempre", "Solo Pantalla"
    QPushButton* BOk = nullptr;
    QPushButton* BCancelar = nullptr;

    void Prepara(TIBObjetoDisenos& objeto);
    // The picture of the named file, quietly left empty when it cannot be loaded.
    void FormActivate();
    // Chooses a file and loads it; a file that is no picture shows the error box and the name stays.
    void BGraficoClick();
    void BOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool CargaImagen(const QString& fichero);

    TIBObjetoDisenos* objeto_ = nullptr;
    bool activada_ = false;
};
