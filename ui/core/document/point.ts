/** A position in document pixels; (0, 0) is the top-left corner of the top-left pixel. */
export interface Point {
  x: number;
  y: number;
}
