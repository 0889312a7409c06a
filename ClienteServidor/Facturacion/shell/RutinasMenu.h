// The small routines of the main menus that open no form of their own: the VAT semester switch,
// the working date of the listings, the ticket template, the version box, the help and web
// launchers and the ship statistics. The main window registers them with the dispatch.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class DespachoMenu;
class TDMFactu;
class VentanaSesion;

class RutinasMenu {
public:
    // FechaSinBarras: the main window's working date without slashes, which the working-date
    // routine refreshes.
    RutinasMenu(TDMFactu& dm, DespachoMenu& despacho, VentanaSesion& ventana, QString& FechaSinBarras);

    // "CAMBIO SEMESTRE": confirmation, the other half of the period and its VAT rates, the caption.
    void CambioSemestre();
    // "Fecha para Listados": the right "BloqueoFecha", the date picker, the caption in every case.
    void FechaListados();
    // "Diseño Ticket": the template's designer does not exist here; the file is left as it is.
    void DisenoTicket();
    // "Versión": the program's version, the database of the connection and the program folder.
    void Version();
    // "Ayuda en Linea" and the web launchers: there is no help file nor web page to open.
    void Ayuda();
    void AsistenciaRemota();
    void ActualizacionInternet();
    // "Estadísticas Buques": the tabular sales listing on invoices, with the ships as its ratio.
    void EstadisticasBuques();

    // ---- The rules, for tests.

    // 1 becomes 2; 2, and a period without halves (0), become 1.
    static quint8 TramoSiguiente(quint8 Tramo);
    // The picker's day and month ("3103") in the period's year: "31/03/12" for "2012".
    static QString FechaTrabajoElegida(const QString& DiaMes, const QString& Periodo);
    // "31/03/12" -> "310312".
    static QString SinBarras(const QString& Fecha);
    // The ticket template, in the shared folder.
    static QString FicheroTicket();
    QString TextoVersion() const;
    // The plates of the sales headers, without blanks.
    QStringList MatriculasVentas() const;
    // The preset of the ship statistics over the listing form, with these plates in its ratio list.
    static QStringList PasosBuques(const QStringList& Matriculas);

private:
    void EligeFechaTrabajo();

    TDMFactu& dm_;
    DespachoMenu& despacho_;
    VentanaSesion& ventana_;
    QString& fechaSinBarras_;
};
