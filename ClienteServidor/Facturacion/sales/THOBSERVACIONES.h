// "Observaciones": free data of a document header edited outside its screen (four observation
// lines, a repair job's insurance, a shipment's export data) and a view of the customer's
// signature. It writes no document: "Grabar" leaves its 28 lines in LineasDevueltas and the
// caller stores them.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <vector>

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class TIBEditGet;
class TIBPaginaControlGet;
class TIBXComboGet;

namespace fb {
class Attachment;
}

// The paint box of the signature: what is drawn stays in its picture.
class PanelFirma : public QWidget {
    Q_OBJECT
public:
    explicit PanelFirma(QWidget* parent = nullptr);
    QImage Imagen;
    void Limpia();
    void PonPunto(int x, int y);

protected:
    void paintEvent(QPaintEvent* e) override;
};

class THOBSERVACIONES : public QDialog {
    Q_OBJECT
public:
    explicit THOBSERVACIONES(QWidget* parent = nullptr);

    // Set by callers: the sales and the order header the weights and the signature belong to.
    double DocumentoVentas = 0;
    double DocumentoPedido = 0;
    // The result, the main data module's hand-over list: rebuilt on every "Grabar" with the 28
    // lines, read by the caller after OK.
    QStringList& LineasDevueltas;

    TIBPaginaControlGet* PObservaciones;
    QWidget *TabObservaciones, *TabAseguradora, *TabExportacion, *TabFirma;
    TIBEditGet *EObservacion1, *EObservacion2, *EObservacion3, *EObservacion4;
    TIBEditGet *EAseguradora, *EPerito, *EObservaciones, *EFranquicia;
    TIBXComboGet* CCompromiso;
    TIBEditGet *ECondicionVenta, *EFormaEnvio, *ECondicionEntrega, *EOrigen, *EDestino, *EContenedor, *EPrecinto,
        *EPesoBruto, *EPesoNeto, *EEmbalaje, *EFlete, *ESeguro, *EInspeccion, *EEmpresaTte, *EBultos, *EDimensiones,
        *EMatricula, *ECubicaje, *EMercancia;
    QToolButton* SBRecalcularPesoNeto;
    TIBXComboGet* CTipo;
    PanelFirma* PFirma;
    QPushButton *BOk, *BCancelar, *BAseguradora;
    QTimer* Timer1;

    // Shows the signature page of a sales document; the caller then shows the dialog.
    void MuestraFirma(double Documento);

    // The 28 lines of the fields, in the order callers store them.
    QStringList Lineas() const;

    void BOkClick();
    void BAseguradoraClick();
    void BuscarExecute();
    void CTipoIntro();
    void SBRecalcularPesoNetoClick();
    void Timer1Timer();
    void PintaFirma();

    // The sum of Peso of a document's lines in LinVentas (pedido false) or LinPedidosVentas.
    static double SumaPeso(fb::Attachment& db, bool pedido, double Documento);
    // The distinct non-blank values of the export column of a list tag (1 to 6); none for another.
    static QStringList ValoresExportacion(fb::Attachment& db, int tag);
    // The signature text of a document: its trimmed pieces in order of Numero, joined.
    static QString TextoFirma(fb::Attachment& db, double Documento);
    // The points of a signature text: "x,y" pieces joined by "|"; a piece without both is skipped.
    static std::vector<QPoint> PuntosFirma(const QString& texto);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    QWidget* CreaPaginaObservaciones();
    QWidget* CreaPaginaAseguradora();
    QWidget* CreaPaginaExportacion();
    int TagDe(const QWidget* campo) const;
    void CierraLista();

    TIBEditGet* campoLista_ = nullptr;  // the field the value list was opened over
};
