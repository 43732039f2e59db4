// Termine – appointments engine (grows with its modules).
#pragma once
