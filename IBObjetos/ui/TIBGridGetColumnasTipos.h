// Types and includes that the column members of TIBGridGet need.
#pragma once
