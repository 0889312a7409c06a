// Read-only display of a column, with a title made from Titulo or from the column's declared
// label, left of the text or above it.
#pragma once

#include <QLabel>
#include <QPointer>

class EnlaceCampo;
class FuenteDatos;

class TIBTextoGet : public QLabel {
    Q_OBJECT
public:
    explicit TIBTextoGet(QWidget* parent = nullptr);
    ~TIBTextoGet() override;

    // Published.
    QString Titulo;
    bool PintaTitulo = true;
    bool TituloArriba = false;

    void PonDataSource(FuenteDatos* fuente);
    FuenteDatos* DataSource() const;
    void PonDataField(const QString& campo);
    QString DataField() const;
    EnlaceCampo* Enlace() const { return enlace_; }

    // Once the form has set the properties: the title.
    void Loaded();
    void CreaTitulo();
    QLabel* LabelTitulo() const { return titulo_; }

private:
    void Carga();

    EnlaceCampo* enlace_;
    QPointer<QLabel> titulo_;
};
