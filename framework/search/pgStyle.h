// How a filtered search dialog opens: the list alone, or the list under its search bar.
#pragma once

enum pgStyle { pgSingle, pgWordSearch };
