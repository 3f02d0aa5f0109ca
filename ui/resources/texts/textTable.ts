/** A value that a formatting entry inserts as it stands: a name, a path or a plain decimal. */
export type TextArg = string | number;

/** One catalogue entry: a text shown unchanged, or a function that formats its arguments into a text. */
export type TextEntry = string | ((...args: never[]) => string);

/** Entries keyed by their dotted text keys ("menu.file.save"). */
export type TextTable = Readonly<Record<string, TextEntry>>;

/**
 * What the other language must hold for `Source`: every key of it and no other, a text where `Source`
 * has a text, and a function of the same arguments where it has a function. Used with `satisfies`, it
 * also gives the translation's functions their parameter types.
 */
export type TranslationOf<Source extends TextTable> = {
  readonly [Key in keyof Source]: Source[Key] extends (...args: infer Args) => string
    ? (...args: Args) => string
    : string;
};

// Optional parameters count: a translation may write an optional argument as a required one that
// it checks for undefined.
type Arity<Entry> = Entry extends (...args: infer Args) => string ? Required<Args>['length'] : never;

type SameArity<A, B> = [Arity<A>] extends [Arity<B>] ? ([Arity<B>] extends [Arity<A>] ? true : false) : false;

/**
 * The keys whose functions take a different number of arguments in the two tables (never when all
 * agree). `TranslationOf` alone lets a function take fewer arguments than its original, because
 * TypeScript accepts such functions in place of longer ones.
 */
export type ArityMismatch<A extends TextTable, B extends TextTable> = {
  [Key in keyof A & keyof B]: SameArity<A[Key], B[Key]> extends true ? never : Key;
}[keyof A & keyof B];
