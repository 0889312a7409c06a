// The edits of a saved sales header that the screen's commands make apart from its grid: the
// repair-order link, the name, the delivery-note date, the observations, the export data, the agent
// and the invoice format. Each is one write of the header row by its key, in a writing transaction
// of the service's own under the access layer's policy: all of it is kept or none, and a failure
// throws fb::Error. An empty text is stored as null, as the header's grid stores it. The screen
// reads the header again afterwards.
#pragma once

#include <QDate>
#include <QString>
#include <array>

namespace fb {
class Attachment;
}

namespace EdicionCabeceraVentas {

// The export data of a header as the export page of the observations window shows it; the four
// costs in the document's currency when its exchange rate is not 1.
struct TExportacion {
    QString CondicionVenta, FormaEnvio, CondicionEntrega, PuertoSalida, PuertoDestino, Contenedor, Precinto;
    double PesoBruto = 0, PesoNeto = 0;
    double Embalaje = 0, Flete = 0, Seguro = 0, Inspeccion = 0;
    QString EmpresaTte, Dimensiones;
    double Bultos = 0;
    QString Matricula, Fase, Terapeutica;
};

// The header's Pedido takes the order, and every repair order of that number the invoice number.
void AplicaOrdenOrigen(fb::Attachment& db, double Documento, const QString& Orden, const QString& Factura);
void CambiaDenominacion(fb::Attachment& db, double Documento, const QString& Denominacion);
void CambiaFechaAlbaran(fb::Attachment& db, double Documento, const QDate& Fecha);
// Obs1 to Obs4.
void GrabaObservaciones(fb::Attachment& db, double Documento, const std::array<QString, 4>& Obs);
// The export columns. With an exchange rate other than 1 the costs go to the currency columns and
// the home-currency ones take them divided by the rate (2 decimals); with 1 only the home ones.
// Bultos is stored as a whole number.
void GrabaExportacion(fb::Attachment& db, double Documento, const TExportacion& e, double Cambio);
void CambiaRepresentante(fb::Attachment& db, double Documento, qint32 Representante);
// An empty format (once trimmed) clears the header's.
void CambiaFormatoFactura(fb::Attachment& db, double Documento, const QString& Formato);

}  // namespace EdicionCabeceraVentas
