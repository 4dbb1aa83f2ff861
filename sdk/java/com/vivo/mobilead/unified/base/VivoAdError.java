package com.vivo.mobilead.unified.base;

public class VivoAdError {
    private final int code;
    private final String msg;

    public VivoAdError(int code, String msg) {
        this.code = code;
        this.msg = msg;
    }

    public int getCode() {
        return code;
    }

    public String getMsg() {
        return msg;
    }

    @Override
    public String toString() {
        return "VivoAdError{code=" + code + ", msg='" + msg + "'}";
    }
}
