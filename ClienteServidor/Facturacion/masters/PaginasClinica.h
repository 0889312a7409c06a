// The inner pages of the masters hub's clinics page in the laboratory edition: the clinics list,
// the clinic's pending delivery notes, invoices, pending orders, collections and monthly chart.
#pragma once

struct PaginasClinica {};
