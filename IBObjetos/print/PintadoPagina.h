// The painting of one recorded page, for the writers that paint pages while the run still adds
// more (they hold the page itself, not its place in the document, which is growing).
#pragma once

#include <vector>

class QFont;
class QPageSize;
class QPagedPaintDevice;
class QPainter;
class TPagina;
struct TFuenteLienzo;

void PintaPaginaEn(QPainter& painter, const TPagina& pagina, double escala = 1.0);
// The pages, in order, on a paged device (PDF or printer), each at its own size; false when the
// device cannot be drawn on.
bool PintaPaginas(QPagedPaintDevice& dispositivo, const std::vector<const TPagina*>& paginas);
QPageSize TamanoPagina(const TPagina& pagina);
// The Qt font a canvas font is measured and painted with, at a size in points of the device.
QFont FuenteQt(const TFuenteLienzo& fuente, double puntos);
