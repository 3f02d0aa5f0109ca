/** The value rounded to `precision` decimals; halves go towards positive infinity. */
export function roundToPrecision(value: number, precision: number): number {
  const scale = 10 ** precision;
  return Math.round(value * scale) / scale;
}

/** The value as a numeric field shows it: with `precision` decimals, or as an integer when there are none. */
export function formatFieldValue(value: number, precision: number): string {
  return precision > 0 ? value.toFixed(precision) : String(Math.round(value));
}
