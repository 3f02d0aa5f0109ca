/** How much of a slider's track is filled, in percent: 0 when the range is empty. */
export function sliderFillPercent(value: number, min: number, max: number): number {
  if (max <= min) return 0;
  return ((value - min) / (max - min)) * 100;
}
