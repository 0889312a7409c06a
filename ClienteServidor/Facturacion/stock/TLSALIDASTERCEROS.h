// "Estadísticas SalidasTerceros": the listing of the goods-out lines that have not fully come
// back, by ranges of Salida, date, supplier, customer and article, in the chosen order. The
// selection and printing are SalidasTerceros'; the form gathers the ranges.
#pragma once

#include <QDialog>
#include <functional>

class IBQReportGet;
class TIBBoton;
class TIBEditGet;
class TIBPaginaControlGet;
class TIBXComboGet;

class TLSALIDASTERCEROS : public QDialog {
    Q_OBJECT
public:
    explicit TLSALIDASTERCEROS(QWidget* parent = nullptr);

    // The output chosen for the listing; false when cancelled. The output dialog by default.
    std::function<bool(IBQReportGet&)> EligeSalida;

    TIBPaginaControlGet* PListado = nullptr;
    TIBEditGet *ESalidaD = nullptr, *ESalidaH = nullptr;
    TIBEditGet *EFechaD = nullptr, *EFechaH = nullptr;
    TIBEditGet *ECodigoProveedorD = nullptr, *ECodigoProveedorH = nullptr;
    TIBEditGet *ECodigoClienteD = nullptr, *ECodigoClienteH = nullptr;
    TIBEditGet *EArticuloD = nullptr, *EArticuloH = nullptr;
    TIBXComboGet* COrden = nullptr;
    TIBBoton* FBProcesar = nullptr;
    TIBBoton* FBVolver = nullptr;

    // Handlers, callable without the window on screen.
    void FormCreate();
    void FBProcesarClick();
    // Enter on an empty field: its default (Salidas "000001" to "Z99999", the last article).
    void ESalidaDKeyDown();
    void ESalidaHKeyDown();
    void EArticuloHKeyDown();

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CreaControles();
};

void RegistraTLSALIDASTERCEROS();
