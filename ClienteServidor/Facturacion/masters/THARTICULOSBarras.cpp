// The article card's bar-code picture, drawn again whenever the bar code is left.
#include <QLabel>
#include <QPixmap>

#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/masters/THARTICULOS.h"
#include "IBObjetos/print/TBarcodeEsp.h"
#include "IBObjetos/print/TLienzo.h"
#include "IBObjetos/ui/TIBGet.h"

void THARTICULOS::EBarrasExit() {
    if (!IBarras || !EBarras) return;
    IBarras->clear();
    TBarcodeEsp barras;
    barras.Text = EBarras->text().trimmed();
    barras.Typ = bcCode_2_5_interleaved;  // whatever the design set: the picture is always this type
    barras.SetModul(2);
    barras.Ratio = 2;
    barras.Checksum = false;
    barras.Height = IBarras->height();
    if (barras.Text.isEmpty()) return;
    try {
        TDocumentoImpreso dibujo(QSize(barras.Width(), barras.Height));
        barras.DibujaCodigo(dibujo.Canvas());
        const QImage imagen = dibujo.Imagen(0, impresion::UnidadesPorPulgada);
        IBarras->setPixmap(QPixmap::fromImage(imagen).scaled(IBarras->size(), Qt::IgnoreAspectRatio));
    } catch (const std::exception& e) {
        // A text that is no bar code of this type leaves the picture empty.
        qCDebug(lcMaestros) << "Barras sin dibujar:" << barras.Text << e.what();
    }
}
