/** A function member: the editor lends it as a method, which a test may stand in for. */
type Method = (...args: never[]) => unknown;

/**
 * The members a family lends the editor, typed as the family declares them: its methods as they
 * are, everything else read-only (only the family itself writes its state).
 */
export type LentMembers<Family, Names extends readonly (keyof Family)[]> = {
  [Name in Names[number] as Family[Name] extends Method ? Name : never]: Family[Name];
} & {
  readonly [Name in Names[number] as Family[Name] extends Method ? never : Name]: Family[Name];
};

/** The method of that name on the prototype or one it inherits from, else undefined. */
function methodOf(prototype: object | null, name: string): Method | undefined {
  for (let place = prototype; place && place !== Object.prototype; place = Object.getPrototypeOf(place)) {
    const descriptor = Object.getOwnPropertyDescriptor(place, name);
    if (descriptor) return typeof descriptor.value === 'function' ? (descriptor.value as Method) : undefined;
  }
  return undefined;
}

/**
 * Puts the named members of a family on the editor's prototype, so that the editor offers them as
 * its own: a method calls the family's method of its editor, any other member reads the family's
 * as it is at that moment. `familyPrototype` tells methods from the rest (null: a plain record,
 * every member read). A name the editor already has is a mistake in the table and throws at once.
 */
export function lendMembers<Host extends object, Family extends object>(
  host: Host,
  familyOf: (editor: Host) => Family,
  names: readonly (keyof Family & string)[],
  familyPrototype: object | null,
): void {
  for (const name of names) {
    if (name in host) throw new Error(`the editor already has a member "${name}"`);
    const descriptor: PropertyDescriptor = methodOf(familyPrototype, name)
      ? {
          value: function (this: Host, ...args: never[]): unknown {
            const family = familyOf(this);
            return (family[name] as Method).apply(family, args);
          },
          writable: true,
          configurable: true,
        }
      : {
          get(this: Host): unknown {
            return familyOf(this)[name];
          },
          configurable: true,
        };
    Object.defineProperty(host, name, descriptor);
  }
}
