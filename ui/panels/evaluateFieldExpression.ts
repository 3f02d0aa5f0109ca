/** What a typed entry is measured against: the value it changes and, for "%" entries, the 100 % value. */
export interface FieldExpressionOptions {
  percentBase?: number;
}

// A number is optional digits, an optional point and at least one digit: "5", "0.5", ".5" (not "5." or "1e3").
const number = String.raw`(?:\d*\.?\d+)`;
const operator = String.raw`([-+*/])`;
const relativeForm = new RegExp(String.raw`^${operator}\s*(${number})$`);
const twoOperandForm = new RegExp(String.raw`^(-?${number})\s*${operator}\s*(${number})$`);
const plainForm = new RegExp(String.raw`^-?${number}$`);

function applyOperator(left: number, operatorText: string, right: number): number | null {
  switch (operatorText) {
    case '+':
      return left + right;
    case '-':
      return left - right;
    case '*':
      return left * right;
    default:
      return right === 0 ? null : left / right;
  }
}

function evaluateTerm(text: string, current: number, percent: boolean): number | null {
  const relative = relativeForm.exec(text);
  if (relative) return percent ? null : applyOperator(current, relative[1], Number(relative[2]));
  const twoOperands = twoOperandForm.exec(text);
  if (twoOperands) return applyOperator(Number(twoOperands[1]), twoOperands[2], Number(twoOperands[3]));
  return plainForm.test(text) ? Number(text) : null;
}

/**
 * The value a numeric field's entry stands for: a plain number, an operator and a number applied to
 * the current value ("+4", "*2"), two numbers with an operator ("3-5"), or any of those but the
 * relative form followed by "%" (a share of `percentBase`). Null for anything else, for division by
 * zero and for a result that is not finite.
 */
export function evaluateFieldExpression(
  text: string,
  current: number,
  options: FieldExpressionOptions = {},
): number | null {
  let rest = text.trim();
  if (rest === '') return null;
  const percent = rest.endsWith('%');
  const { percentBase } = options;
  if (percent) {
    if (percentBase === undefined || !Number.isFinite(percentBase)) return null;
    rest = rest.slice(0, -1).trim();
    if (rest === '') return null;
  }
  const result = evaluateTerm(rest, current, percent);
  if (result === null || !Number.isFinite(result)) return null;
  if (!percent) return result;
  const share = ((percentBase as number) * result) / 100;
  return Number.isFinite(share) ? share : null;
}
