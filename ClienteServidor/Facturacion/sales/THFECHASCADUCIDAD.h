// "Fechas de Caducidad": the expiry dates of one document line with the quantity bought or sold
// for each, kept in table Caducidad. Rows are stored one by one as the grid posts them.
#pragma once

#include <QDialog>
#include <QString>

class ModulosDatos;
class FuenteDatos;
class QTabWidget;
class TIBDataGet;
class TIBGridGet;

class THFECHASCADUCIDAD : public QDialog {
    Q_OBJECT
public:
    explicit THFECHASCADUCIDAD(ModulosDatos& modulos, QWidget* parent = nullptr);

    // Line key, side (0 purchase, 1 sales) and article code; then the caller shows the dialog.
    void CargaCaducidades(qint32 linea, quint8 lado, const QString& articulo);
    // The new row's key, line, article and side, before the grid posts it.
    void BCaducidadAntesValidarRegistro();
    // Escape and Delete as the dialog sees them before the grid; true when taken.
    bool FormKeyDown(int tecla);

    TIBGridGet* BCaducidad = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    TIBDataGet& Caducidad() const;

    ModulosDatos& modulos_;
    QTabWidget* PCaducidad = nullptr;
    FuenteDatos* SCaducidad = nullptr;
    qint32 linea_ = 0;
    quint8 lado_ = 1;
};
