// Document and label design loading: the stored designs of DisenosDocumentos read into a printer,
// and the design options the print queries and printing screens read. The printer and
// data-source classes are only declared here (callers include IBObjetos/print/TIBReportDocGet.h
// or TIBReportEtiGet.h).
#pragma once

#include <QString>

#include "IBObjetos/core/TIBAplicacion.h"  // TextoLimitado

class ConexionFactu;
class ConjuntosFactu;
class FuenteDatos;
class TIBReportDocGet;
class TIBReportEtiGet;

class DisenosFactu {
public:
    // Reads on the module's auxiliary statement and on the statement of its designs dataset.
    DisenosFactu(ConexionFactu& Conexion, ConjuntosFactu& Conjuntos);
    DisenosFactu(const DisenosFactu&) = delete;
    DisenosFactu& operator=(const DisenosFactu&) = delete;

    // Fills Report from the design of Genero, Formato and document kind: header, line and footer
    // items, then the page items and the design options. Existe ends false when the header, the
    // lines (except for cheques and promissory notes) or the footer are missing.
    void CargaDisenoDocumento(const QString& Genero, qint16 Formato, quint8 Documento,
                              TIBReportDocGet& Report, bool& Existe);
    void CargaPaginaDiseno(const QString& Genero, qint16 Formato, quint8 Documento,
                           TIBReportDocGet& Report);
    void CargaOpcionesDiseno(const QString& Genero, qint16 Formato, quint8 Documento,
                             TIBReportDocGet& Report);
    // Ties to Fuente every header item whose ListaNombreFuente is the name of Fuente's dataset
    // (exact, case-sensitive).
    void AsignaComponenteCabecera(FuenteDatos& Fuente, TIBReportDocGet& Report);

    // The Documento value of a design for a document kind; empty for a kind without design.
    static QString NombreDocumentoDiseno(quint8 Documento);
    // The same for the option loading, which knows fewer kinds.
    static QString NombreOpcionesDiseno(quint8 Documento);

    // Design options, read by the print queries and the printing screens.
    TextoLimitado<2> IncluirAlbaranes;
    TextoLimitado<30> OrdenarLineas;
    // Off until the design loader reads them.
    TextoLimitado<2> IncluirContenedores;
    TextoLimitado<2> ProteccionDatos;

    // Fills Report from the label design of Genero, Formato and kind (6 articles, 13 customers):
    // one item per design row, then the sheet settings the design has. Existe ends false when
    // the design has no row.
    void CargaDisenoEtiqueta(const QString& Genero, qint16 Formato, quint8 Tipo, TIBReportEtiGet& Report,
                             bool& Existe);
    // The Documento value of a label design for a kind; empty for any other kind.
    static QString NombreDocumentoEtiqueta(quint8 Tipo);

private:
    ConexionFactu& conexion_;
    ConjuntosFactu& conjuntos_;
};
