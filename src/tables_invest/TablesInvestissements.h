#pragma once

// The investment and financing tables of a case: its asset, grant, loan and financing-plan files
// turned into the rows of predefined tables.
