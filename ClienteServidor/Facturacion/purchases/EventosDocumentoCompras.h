// The events of the goods-receipt document printer: free-text lines print their text in the
// description and nothing as article, and "FechaSistema" in the header and footer prints the
// moment of printing. The printing command connects them to its printer.
#pragma once

class TIBReportDocGet;
namespace fb {
class DataSet;
}

// Lineas: the dataset of the lines being printed, on the line being painted.
void ConectaEventosDocumentoCompras(TIBReportDocGet& RDocumento, const fb::DataSet& Lineas);
