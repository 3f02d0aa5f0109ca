import type { Color } from '../../document/color';
import { paletteSlotLimit, slotNames } from '../../document/palette';
import { setPaletteCommand } from '../../document/snapshotCommands';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { visibleColorParam } from './visibleColorParam';

function entryName(value: unknown): string | null {
  const name = typeof value === 'string' ? value.trim() : '';
  return name === '' ? null : name;
}

/**
 * Merges a colour list into the palette: new colours are appended in list
 * order (a repeat once, named as at its first occurrence), colours already
 * present are skipped, and a name given for a present but unnamed slot
 * names it.
 */
export function importPaletteOp(target: OpTarget, op: Op): OpResult {
  const { doc } = target;
  const entries = opField(op, 'colors');
  if (!Array.isArray(entries) || entries.length === 0) {
    return opFailure('importPalette needs a non-empty colors array');
  }
  const givenNames = opField(op, 'names');
  if (givenNames !== undefined && (!Array.isArray(givenNames) || givenNames.length !== entries.length)) {
    return opFailure('importPalette names must align with colors (same length)');
  }
  const nameList: readonly unknown[] = givenNames === undefined ? [] : (givenNames as unknown[]);

  const { palette } = doc;
  const colorsAfter = palette.colors.slice();
  const namesAfter = slotNames(palette);
  let added = 0;
  let named = 0;
  for (let i = 0; i < entries.length; i++) {
    const entry: unknown = entries[i];
    // Entries are read as text, so a number is read as the digits it shows; a list or an object is no colour.
    const color: Color | null = typeof entry === 'object' ? null : visibleColorParam(String(entry));
    if (color === null) return opFailure(`invalid color: ${plainValueText(entry)}`);
    const name = entryName(nameList[i]);
    const slot = colorsAfter.indexOf(color);
    if (slot < 0) {
      colorsAfter.push(color);
      namesAfter.push(name);
      added++;
    } else if (name !== null && slot < palette.colors.length && !namesAfter[slot]) {
      namesAfter[slot] = name;
      named++;
    }
  }
  if (added === 0 && named === 0) return { ok: true, changed: 0 };
  if (colorsAfter.length > paletteSlotLimit) {
    const present = palette.colors.length - 1;
    return opFailure(`importPalette exceeds the palette limit: ${present} + ${added} new > 255 opaque colors`);
  }
  target.apply(setPaletteCommand(palette.colors, colorsAfter, palette.names, namesAfter));
  return { ok: true, changed: added };
}
