// Inside class TDMFactu: document-design loading. The printer and data-source classes are named
// with their class key so that this fragment needs no include (they live in the print and core
// libraries; callers include IBObjetos/print/TIBReportDocGet.h).
public:
    // Fills Report from the design of Genero, Formato and document kind: header, line and footer
    // items, then the page items and the design options. Existe ends false when the header, the
    // lines (except for cheques and promissory notes) or the footer are missing.
    void CargaDisenoDocumento(const QString& Genero, qint16 Formato, quint8 Documento,
                              class TIBReportDocGet& Report, bool& Existe);
    void CargaPaginaDiseno(const QString& Genero, qint16 Formato, quint8 Documento,
                           class TIBReportDocGet& Report);
    void CargaOpcionesDiseno(const QString& Genero, qint16 Formato, quint8 Documento,
                             class TIBReportDocGet& Report);
    // Ties to Fuente every header item whose ListaNombreFuente is the name of Fuente's dataset
    // (exact, case-sensitive).
    void AsignaComponenteCabecera(class FuenteDatos& Fuente, class TIBReportDocGet& Report);

    // The Documento value of a design for a document kind; empty for a kind without design.
    static QString NombreDocumentoDiseno(quint8 Documento);
    // The same for the option loading, which knows fewer kinds.
    static QString NombreOpcionesDiseno(quint8 Documento);

    // Design options, read by the print queries and the printing screens.
    TextoLimitado<2> IncluirAlbaranes;
    TextoLimitado<30> OrdenarLineas;
